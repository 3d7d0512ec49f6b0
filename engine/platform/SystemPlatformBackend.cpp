#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PlatformBackend.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#include <android/api-level.h>
#include <jni.h>
#endif

namespace engine {

namespace {

constexpr std::string_view kLog = "platform";

#ifdef __ANDROID__

// Holds a JNI local reference for the scope, so an early return on a Java exception does not
// leak it (the package list can be long).
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
  ~LocalRef() {
    if (object_ != nullptr) env_->DeleteLocalRef(object_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  [[nodiscard]] jobject get() const { return object_; }
  [[nodiscard]] jclass asClass() const { return static_cast<jclass>(object_); }

 private:
  JNIEnv* env_;
  jobject object_;
};

bool failed(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// The activity's package manager, asked for every installed package with flags 0; each
// entry's packageName field, in order. Android 11 and later list only the packages the
// manifest's <queries> names, so the manifest must name the apps the game looks for.
std::optional<std::vector<std::string>> queryInstalledPackages() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  if (env == nullptr) return std::nullopt;
  const LocalRef activity(env, static_cast<jobject>(SDL_AndroidGetActivity()));
  if (activity.get() == nullptr || failed(env)) return std::nullopt;

  const LocalRef activityClass(env, env->GetObjectClass(activity.get()));
  const jmethodID getPackageManager =
      env->GetMethodID(activityClass.asClass(), "getPackageManager", "()Landroid/content/pm/PackageManager;");
  if (getPackageManager == nullptr || failed(env)) return std::nullopt;
  const LocalRef packageManager(env, env->CallObjectMethod(activity.get(), getPackageManager));
  if (packageManager.get() == nullptr || failed(env)) return std::nullopt;

  const LocalRef managerClass(env, env->GetObjectClass(packageManager.get()));
  const jmethodID getInstalledPackages =
      env->GetMethodID(managerClass.asClass(), "getInstalledPackages", "(I)Ljava/util/List;");
  if (getInstalledPackages == nullptr || failed(env)) return std::nullopt;
  const LocalRef list(env, env->CallObjectMethod(packageManager.get(), getInstalledPackages, jint{0}));
  if (list.get() == nullptr || failed(env)) return std::nullopt;

  const LocalRef listClass(env, env->FindClass("java/util/List"));
  if (listClass.get() == nullptr || failed(env)) return std::nullopt;
  const jmethodID size = env->GetMethodID(listClass.asClass(), "size", "()I");
  const jmethodID get = env->GetMethodID(listClass.asClass(), "get", "(I)Ljava/lang/Object;");
  if (size == nullptr || get == nullptr || failed(env)) return std::nullopt;
  const LocalRef infoClass(env, env->FindClass("android/content/pm/PackageInfo"));
  if (infoClass.get() == nullptr || failed(env)) return std::nullopt;
  const jfieldID packageName = env->GetFieldID(infoClass.asClass(), "packageName", "Ljava/lang/String;");
  if (packageName == nullptr || failed(env)) return std::nullopt;

  const jint count = env->CallIntMethod(list.get(), size);
  if (failed(env)) return std::nullopt;
  std::vector<std::string> packages;
  packages.reserve(static_cast<std::size_t>(count));
  for (jint i = 0; i < count; ++i) {
    const LocalRef info(env, env->CallObjectMethod(list.get(), get, i));
    if (failed(env)) return std::nullopt;
    if (info.get() == nullptr) continue;
    const LocalRef name(env, env->GetObjectField(info.get(), packageName));
    if (failed(env)) return std::nullopt;
    if (name.get() == nullptr) continue;
    const auto text = static_cast<jstring>(name.get());
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr || failed(env)) return std::nullopt;
    packages.emplace_back(chars);
    env->ReleaseStringUTFChars(text, chars);
  }
  return packages;
}

// The display cutout's safe insets of the activity's window (Android 9 and later; earlier
// phones have no cutout to report), in the window's pixels, which are the drawable's.
ScreenInsets queryCutoutInsets() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  if (env == nullptr || android_get_device_api_level() < 28) return {};
  const LocalRef activity(env, static_cast<jobject>(SDL_AndroidGetActivity()));
  if (activity.get() == nullptr || failed(env)) return {};
  const LocalRef activityClass(env, env->GetObjectClass(activity.get()));
  const jmethodID getWindow = env->GetMethodID(activityClass.asClass(), "getWindow", "()Landroid/view/Window;");
  if (getWindow == nullptr || failed(env)) return {};
  const LocalRef window(env, env->CallObjectMethod(activity.get(), getWindow));
  if (window.get() == nullptr || failed(env)) return {};
  const LocalRef windowClass(env, env->GetObjectClass(window.get()));
  const jmethodID getDecorView = env->GetMethodID(windowClass.asClass(), "getDecorView", "()Landroid/view/View;");
  if (getDecorView == nullptr || failed(env)) return {};
  const LocalRef view(env, env->CallObjectMethod(window.get(), getDecorView));
  if (view.get() == nullptr || failed(env)) return {};
  const LocalRef viewClass(env, env->GetObjectClass(view.get()));
  const jmethodID getInsets =
      env->GetMethodID(viewClass.asClass(), "getRootWindowInsets", "()Landroid/view/WindowInsets;");
  if (getInsets == nullptr || failed(env)) return {};
  const LocalRef insets(env, env->CallObjectMethod(view.get(), getInsets));
  // Null until the view is attached to its window.
  if (insets.get() == nullptr || failed(env)) return {};
  const LocalRef insetsClass(env, env->GetObjectClass(insets.get()));
  const jmethodID getCutout =
      env->GetMethodID(insetsClass.asClass(), "getDisplayCutout", "()Landroid/view/DisplayCutout;");
  if (getCutout == nullptr || failed(env)) return {};
  const LocalRef cutout(env, env->CallObjectMethod(insets.get(), getCutout));
  // Null on a screen without a cutout.
  if (cutout.get() == nullptr || failed(env)) return {};
  const LocalRef cutoutClass(env, env->GetObjectClass(cutout.get()));
  const auto side = [&](const char* method) {
    const jmethodID get = env->GetMethodID(cutoutClass.asClass(), method, "()I");
    if (get == nullptr || failed(env)) return 0.0f;
    const jint pixels = env->CallIntMethod(cutout.get(), get);
    return failed(env) ? 0.0f : static_cast<float>(std::max(pixels, jint{0}));
  };
  return ScreenInsets{side("getSafeInsetLeft"), side("getSafeInsetTop"), side("getSafeInsetRight"),
                      side("getSafeInsetBottom")};
}

#endif

class SystemPlatformBackend : public PlatformBackend {
 public:
  explicit SystemPlatformBackend(Log& log) : log_(log) {}
  ~SystemPlatformBackend() override {
    for (SDL_Haptic* vibrator : vibrators_) SDL_HapticClose(vibrator);
  }
  SystemPlatformBackend(const SystemPlatformBackend&) = delete;
  SystemPlatformBackend& operator=(const SystemPlatformBackend&) = delete;

  bool openUrl(const std::string& address) override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      log_.info(kLog, "no window, so not opening " + address);
      return false;
    }
    // SDL starts the system's opener with the address as a single argument: no shell.
    if (SDL_OpenURL(address.c_str()) != 0) {
      log_.warning(kLog, std::string("the system's link opener failed: ") + SDL_GetError());
      return false;
    }
    return true;
  }

  std::optional<std::vector<std::string>> installedPackages() override {
#ifdef __ANDROID__
    return queryInstalledPackages();
#else
    // A desktop has no phone apps: every app counts as not installed.
    return std::vector<std::string>{};
#endif
  }

  void quit() override {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }

  void keepScreenAwake(bool awake) override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // On Android SDL turns this into the window's keep-screen-on flag.
    if (awake) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }

  void rumble(float strength, int milliseconds) override {
    rumbleGamepads(strength, milliseconds);
#ifdef __ANDROID__
    // The phone's own vibrator is one of SDL's haptic devices there.
    openVibrators();
    for (SDL_Haptic* vibrator : vibrators_) SDL_HapticRumblePlay(vibrator, strength, static_cast<Uint32>(milliseconds));
#endif
  }

  ScreenInsets safeAreaInsets() override {
#ifdef __ANDROID__
    return queryCutoutInsets();
#else
    return {};
#endif
  }

 private:
  // Every gamepad the input devices have opened (SDL hands back the same controller); the
  // big motor takes the strength, the small one half of it, so a blow feels heavy.
  static void rumbleGamepads(float strength, int milliseconds) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    const auto low = static_cast<Uint16>(std::lround(strength * 0xFFFF));
    const auto high = static_cast<Uint16>(std::lround(strength * 0x7FFF));
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_IsGameController(i) == SDL_FALSE) continue;
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
      if (pad != nullptr) SDL_GameControllerRumble(pad, low, high, static_cast<Uint32>(milliseconds));
    }
  }

#ifdef __ANDROID__
  // Opened once, on the first rumble; a phone without a vibrator simply has none.
  void openVibrators() {
    if (vibratorsOpened_) return;
    vibratorsOpened_ = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      log_.info(kLog, std::string("no vibrator: ") + SDL_GetError());
      return;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
      SDL_Haptic* vibrator = SDL_HapticOpen(i);
      if (vibrator == nullptr) continue;
      if (SDL_HapticRumbleSupported(vibrator) == SDL_TRUE && SDL_HapticRumbleInit(vibrator) == 0) {
        vibrators_.push_back(vibrator);
      } else {
        SDL_HapticClose(vibrator);
      }
    }
  }
  bool vibratorsOpened_ = false;
#endif

  Log& log_;
  std::vector<SDL_Haptic*> vibrators_;
};

}  // namespace

std::unique_ptr<PlatformBackend> makeSystemPlatformBackend(Log& log) {
  return std::make_unique<SystemPlatformBackend>(log);
}

}  // namespace engine
