"""Widgets of the menu scenes: interface elements in canvas units of a 1920 x 1080 reference
screen (origin top left, y down), laid out with anchors so that every screen keeps its corners
and its centre on any landscape screen. The settings screen is here too, because the level
scene shows it from its pause menu as well: tools/levels may import settings_screen().
"""

from strings import text_id

BACKDROP = [0.02, 0.02, 0.035, 1.0]
SHADE = [0.0, 0.0, 0.0, 0.82]
PANEL = [0.07, 0.075, 0.11, 0.97]
BUTTON = [0.16, 0.17, 0.24, 1.0]
ACCENT = [0.55, 0.12, 0.1, 1.0]
WHITE = [1.0, 1.0, 1.0, 1.0]
DIM = [0.7, 0.72, 0.8, 1.0]
AMBER = [0.98, 0.74, 0.28, 1.0]
GREEN = [0.2, 0.62, 0.3, 1.0]
BLACK = [0.0, 0.0, 0.0, 1.0]

CENTER = (0.5, 0.5)
TOP = (0.5, 0.0)
BOTTOM = (0.5, 1.0)
LEFT = (0.0, 0.5)
RIGHT = (1.0, 0.5)
TOP_LEFT = (0.0, 0.0)
TOP_RIGHT = (1.0, 0.0)
BOTTOM_RIGHT = (1.0, 1.0)


def rect(position=(0, 0), size=(100, 100), anchor=CENTER, pivot=None):
    pivot = anchor if pivot is None else pivot
    return {"type": "UiRect", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                                         "position": list(position), "size": list(size)}}


def stretch(inset=0):
    return {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                         "position": [0, 0], "size": [-2 * inset, -2 * inset]}}


def whole_screen():
    """Right under a canvas: the whole screen, under a phone's notch too (the rest keeps to the safe area)."""
    fields = stretch()["fields"]
    return {"type": "UiRect", "fields": {**fields, "ignoreSafeArea": True}}


def image(color, sprite="", **fields):
    return {"type": "Image", "fields": {"color": color, "sprite": sprite, **fields}}


def text(value, size=40, color=WHITE, alignment="MiddleCenter"):
    """A label: words by their string id, anything else (a number, a letter) as it is."""
    ident = text_id(value)
    shown = {"textId": ident} if ident else {"text": value}
    return {"type": "Text", "fields": {**shown, "fontSize": size, "color": color, "alignment": alignment,
                                       "raycastTarget": False}}


def bind(target, method, arg=None):
    made = {"target": target, "method": method}
    if arg is not None:
        made["arg"] = arg
    return made


def element(ident, name, components, *, active=True, scale=None, children=None):
    made = {"id": ident, "name": name}
    if not active:
        made["active"] = False
    if scale is not None:
        made["scale"] = [scale, scale, scale]
    made["components"] = components
    if children:
        made["children"] = children
    return made


def label(ident, value, position, size, font=40, color=WHITE, anchor=CENTER, alignment="MiddleCenter", pivot=None,
          name="Label"):
    return element(ident, name, [rect(position, size, anchor, pivot), text(value, font, color, alignment)])


def button(ident, name, caption, position, size, on_click, *, anchor=CENTER, pivot=None, color=BUTTON, font=40,
           interactable=True, active=True, scale=None, children=(), sprite="button"):
    fields = {"onClick": on_click}
    if not interactable:
        fields["interactable"] = False
    kids = [element(f"{ident}.label", "Label", [stretch(), text(caption, font)])] if caption else []
    return element(ident, name, [rect(position, size, anchor, pivot), image(color, sprite),
                                 {"type": "Button", "fields": fields}],
                   active=active, scale=scale, children=kids + list(children))


def panel(ident, name, size, children, *, components=(), active=False, title=None, shade=True, position=(0, 0)):
    """A dialog in the middle of the screen over a shade that keeps presses off what is under it."""
    kids = []
    if title:
        kids.append(label(f"{ident}.title", title, (0, 40), (size[0] - 80, 90), 64, AMBER, anchor=TOP))
    box = element(f"{ident}.box", "Box", [rect(position, size), image(PANEL, "panel")], children=kids + children)
    own = [stretch(), image(SHADE if shade else [0, 0, 0, 0])]
    return element(ident, name, own + list(components), active=active, children=[box])


# Every screen is laid out for landscape shapes from 4:3 to 21:9. A window held upright (a
# desktop window resized tall and narrow) keeps at least a 4:3 screen's width of canvas, smaller,
# instead of squeezing the layout into half of it.
CANVAS_FIELDS = {"referenceSize": [1920, 1080], "scaleMode": "MatchWidthOrHeight", "match": 0.5,
                 "minSize": [1660, 900]}


def canvas(children):
    return {"id": "canvas", "name": "Canvas", "components": [
        {"type": "Canvas", "fields": dict(CANVAS_FIELDS)},
    ], "children": children}


def backdrop(ident="backdrop", color=BACKDROP):
    return element(ident, "Backdrop", [whole_screen(), image(color, raycastTarget=False)])


def fade_overlay():
    """Black over everything that uncovers the scene as it starts; it never takes a press."""
    return element("fade", "Fade", [
        whole_screen(), image(BLACK, raycastTarget=False),
        {"type": "CameraFade", "id": "fadeHandler", "fields": {"fadeOutUIImage": "fade", "fadeSpeed": 0.8}},
        {"type": "StartTrigger", "fields": {"delay": 0.0, "onTrigger": [bind("fadeHandler", "FadeOut")]}},
    ])


def coin_counter(ident="coins", anchor=TOP_RIGHT, position=(-40, 40)):
    return element(ident, "Coins", [rect(position, (330, 90), anchor), image(PANEL, "panel"),
                                    {"type": "UpdateCoins", "id": f"{ident}.counter",
                                     "fields": {"coinText": f"{ident}.value"}}], children=[
        element(f"{ident}.icon", "Icon", [rect((24, 0), (56, 56), LEFT), image(AMBER, "circle")]),
        label(f"{ident}.caption", "COINS", (96, 0), (110, 60), 30, DIM, anchor=LEFT, alignment="MiddleLeft"),
        label(f"{ident}.value", "0", (-24, 0), (120, 60), 40, AMBER, anchor=RIGHT, alignment="MiddleRight",
              name="Value"),
    ])


# --- the settings screen ---------------------------------------------------------------------

# Pages of the settings screen, each a list of columns of (caption, key, kind) rows; kind is
# "switch", "number" (less / value / more) or "slider" (less / bar with its value / more).
SETTINGS_PAGES = [
    ("Sound", "SOUND", [
        [("Music", "music", "switch"),
         ("Music volume", "sound.musicVolume", "slider"),
         ("Sound effects", "effects", "switch"),
         ("Effects volume", "sound.effectsVolume", "slider"),
         ("Ambience volume", "sound.ambienceVolume", "slider")],
        [("Captions", "captions.enabled", "switch")],
    ]),
    ("Video", "VIDEO", [
        [("Field of view", "video.fieldOfView", "slider"),
         ("Frame rate cap", "video.frameCap", "number"),
         ("Picture quality", "video.quality", "number"),
         ("Brightness", "video.brightness", "slider"),
         ("Reduced flashes", "comfort.reducedFlashes", "switch"),
         ("Language", "ui.language", "number"),
         ("Text size", "ui.textSize", "number")],
        [],
    ]),
    ("Controls", "CONTROLS", [
        [("Mouse look speed", "look.mouse.sensitivity", "slider"),
         ("Mouse invert Y", "look.mouse.invertY", "switch"),
         ("Gamepad look speed", "look.gamepad.sensitivity", "slider"),
         ("Gamepad invert Y", "look.gamepad.invertY", "switch"),
         ("Sprint", "controls.sprintToggle", "switch"),
         ("Rumble", "haptics.enabled", "switch")],
        [("Touch look speed", "look.touch.sensitivity", "slider"),
         ("Touch invert Y", "look.touch.invertY", "switch"),
         ("Touch controls size", "touch.scale", "slider"),
         ("Touch controls opacity", "touch.opacity", "slider"),
         ("Swap touch sides", "touch.swap", "switch"),
         ("Fixed touch stick", "touch.fixedJoystick", "switch"),
         ("Sprint past the stick's ring", "touch.autoSprint", "switch")],
    ]),
]
# The pages fit the shortest canvas a screen gives (a 21:9 phone: about 940 units tall).
ROW_HEIGHT = 74
# A switch row's pill, the size of the main menu's switches' picture (128 × 64) a little smaller.
SWITCH_SIZE = (120, 60)
# Switches that pick between two ways rather than on and off: the way in force is named beside
# the pill (sprint: hold, or a press toggles it).
SWITCHED_MODES = {"controls.sprintToggle"}
PAGE_TOP = 280
COLUMNS_X = (-820, 20)
TAB_SIZE = (340, 86)


def setting_row(prefix, handler, index, caption, key, kind, x):
    ident = f"{prefix}.{key}"
    y = PAGE_TOP + index * ROW_HEIGHT
    value = element(f"{ident}.value", "Value", [stretch(), text("", 34, AMBER),
                                                {"type": "SettingValueLabel", "fields": {"key": key}}])
    # A switch's caption may run up to its toggle (or the name of the mode it picks).
    children = [label(f"{ident}.caption", caption, (0, 0), (520 if kind == "switch" else 420, 64), 34, WHITE,
                      anchor=LEFT, alignment="MiddleLeft")]
    if kind == "switch":
        # The pill shows the state as the main menu's music and effects switches do.
        toggle = button(f"{ident}.toggle", "Toggle", "", (680, 0), SWITCH_SIZE, [bind(handler, "Toggle", key)],
                        anchor=LEFT, sprite="switch_on", color=AMBER)
        toggle["components"].append({"type": "SettingSwitch", "fields": {"key": key}})
        children.append(toggle)
        if key in SWITCHED_MODES:
            children.append(element(f"{ident}.value", "Value", [
                rect((530, 0), (140, 60), LEFT), text("", 30, DIM, alignment="MiddleRight"),
                {"type": "SettingValueLabel", "fields": {"key": key}}]))
    else:
        box = [value]
        if kind == "slider":
            box = [element(f"{ident}.bar", "Bar", [stretch(4), image(ACCENT, "gauge", fillMethod="Horizontal",
                                                                      fillAmount=1.0, raycastTarget=False),
                                                   {"type": "SettingValueBar", "fields": {"key": key}}]), value]
        # A slider's box is its track: a press on it, held and dragged, moves the value along it.
        track = ([{"type": "Button", "fields": {"onClick": []}},
                  {"type": "Slider", "fields": {"onChanged": [bind(handler, "Slide", key)]}}]
                 if kind == "slider" else [])
        children += [
            button(f"{ident}.less", "Less", "-", (440, 0), (90, 60), [bind(handler, "Decrease", key)], anchor=LEFT),
            element(f"{ident}.box", "Value Box", [rect((540, 0), (160, 60), LEFT), image(BUTTON, "panel"), *track],
                    children=box),
            button(f"{ident}.more", "More", "+", (710, 0), (90, 60), [bind(handler, "Increase", key)], anchor=LEFT),
        ]
    return element(ident, caption, [rect((x, y), (800, 64), TOP, (0, 0.5))], children=children)


def calibration_picture(prefix, y):
    return element(f"{prefix}.calibration", "Calibration", [
        rect((COLUMNS_X[1], y), (800, 230), TOP, (0, 0)), image(PANEL, "panel")], children=[
        element(f"{prefix}.calibration.picture", "Picture", [rect((20, 0), (190, 190), LEFT), image(BLACK)],
                children=[element(f"{prefix}.calibration.symbol", "Symbol",
                                  [rect((0, 0), (120, 120)), image([0.05, 0.05, 0.05, 1.0], "circle")])]),
        label(f"{prefix}.calibration.hint", "Adjust the brightness until the symbol on the left is barely visible.",
              (240, 0), (540, 190), 30, DIM, anchor=LEFT, alignment="MiddleLeft"),
    ])


def settings_page(prefix, handler, name, columns, extra=()):
    rows = [setting_row(prefix, handler, i, *row, COLUMNS_X[c])
            for c, column in enumerate(columns) for i, row in enumerate(column)]
    return element(f"{prefix}.page.{name}", name, [stretch()], active=False, children=rows + list(extra))


# The rebindable inputs: caption, the input's name, whether the gamepad has a binding for it.
BINDINGS = [
    ("Move forward", "Move Forward", False),
    ("Move back", "Move Back", False),
    ("Move left", "Move Left", False),
    ("Move right", "Move Right", False),
    ("Fire", "Fire1", True),
    ("Use or grab", "Use", True),
    ("Sprint", "Sprint", True),
    ("Jump", "Jump", True),
    ("Back or pause", "Back", True),
]
BINDING_ROW_HEIGHT = 56
BINDING_TOP = 305


def binding_label(ident, input_name, device, conflict_note=False, color=WHITE, font=32):
    return element(ident, "Value", [stretch(), text("", font, color),
                                    {"type": "BindingLabel", "fields": {"input": input_name, "device": device,
                                                                          "conflictNote": conflict_note}}])


def keys_page(prefix):
    handler = f"{prefix}.keys.handler"
    rows = []
    for i, (caption, input_name, on_pad) in enumerate(BINDINGS):
        ident = f"{prefix}.keys.{input_name.replace(' ', '')}"
        children = [label(f"{ident}.caption", caption, (0, 0), (340, 60), 32, WHITE, anchor=LEFT,
                          alignment="MiddleLeft"),
                    button(f"{ident}.keyboard", "Keyboard", "", (350, 0), (400, 50),
                           [bind(handler, "Rebind", f"keyboard:{input_name}")], anchor=LEFT,
                           children=[binding_label(f"{ident}.keyboard.value", input_name, "keyboard")])]
        if on_pad:
            children.append(button(f"{ident}.gamepad", "Gamepad", "", (770, 0), (440, 50),
                                   [bind(handler, "Rebind", f"gamepad:{input_name}")], anchor=LEFT,
                                   children=[binding_label(f"{ident}.gamepad.value", input_name, "gamepad")]))
        note = element(f"{ident}.note", "Conflict", [rect((1230, 0), (360, 58), LEFT)], children=[
            element(f"{ident}.note.keyboard", "Keyboard", [rect((0, -14), (360, 30), TOP_LEFT, (0, 0)),
                                                             text("", 26, [0.95, 0.3, 0.25, 1.0], "MiddleLeft"),
                                                             {"type": "BindingLabel", "fields": {
                                                                 "input": input_name, "device": "keyboard",
                                                                 "conflictNote": True}}]),
            element(f"{ident}.note.gamepad", "Gamepad", [rect((0, 16), (360, 30), TOP_LEFT, (0, 0)),
                                                           text("", 26, [0.95, 0.3, 0.25, 1.0], "MiddleLeft"),
                                                           {"type": "BindingLabel", "fields": {
                                                               "input": input_name, "device": "gamepad",
                                                               "conflictNote": True}}]),
        ])
        children.append(note)
        rows.append(element(ident, caption, [rect((-800, BINDING_TOP + i * BINDING_ROW_HEIGHT), (1600, 60), TOP,
                                                  (0, 0.5))], children=children))
    headers = [
        label(f"{prefix}.keys.keyboardTitle", "KEYBOARD", (-450 + 200, 236), (400, 50), 32, DIM, anchor=TOP),
        label(f"{prefix}.keys.gamepadTitle", "GAMEPAD", (-30 + 220, 236), (440, 50), 32, DIM, anchor=TOP),
        label(f"{prefix}.keys.hint", "Choose a binding, then press the new key or button (Esc gives up).",
              (-800, BINDING_TOP + len(BINDINGS) * BINDING_ROW_HEIGHT), (1100, 60), 30, DIM, anchor=TOP,
              pivot=(0, 0.5), alignment="MiddleLeft"),
        button(f"{prefix}.keys.reset", "Reset", "RESET TO DEFAULTS", (-800, BINDING_TOP +
                                                                      len(BINDINGS) * BINDING_ROW_HEIGHT + 70),
               (520, 76), [bind(handler, "ResetBindings")], anchor=TOP, pivot=(0, 0.5), font=34),
    ]
    return ("Keys", "KEYS", [*headers, *rows]), {"type": "KeyBindingsHandler", "id": handler, "fields": {
        "textColor": WHITE, "conflictColor": [0.95, 0.3, 0.25, 1.0], "waitingColor": AMBER}}


def settings_screen(prefix="settingsScreen", return_to=None, pages=None):
    """The whole settings screen, hidden; its handler's Open and Close show and hide it and its
    tabs show one page at a time. pages adds (name, tab caption, children) pages of its own."""
    handler = f"{prefix}.handler"
    made = []
    for name, caption, columns in SETTINGS_PAGES:
        extra = [calibration_picture(prefix, PAGE_TOP - 32)] if name == "Video" else []
        made.append((name, caption, settings_page(prefix, handler, name, columns, extra)))
    keys, keys_handler = keys_page(prefix)
    made.append((keys[0], keys[1], element(f"{prefix}.page.Keys", "Keys", [stretch(), keys_handler], active=False,
                                           children=keys[2])))
    for name, caption, children in pages or []:
        made.append((name, caption, element(f"{prefix}.page.{name}", name, [stretch()], active=False,
                                            children=children)))
    left = -(len(made) - 1) * (TAB_SIZE[0] + 20) / 2
    tabs = [button(f"{prefix}.tab.{name}", name, caption, (left + i * (TAB_SIZE[0] + 20), 130), TAB_SIZE,
                   [bind(handler, "ShowPage", name)], anchor=TOP, font=36)
            for i, (name, caption, _) in enumerate(made)]
    fields = {"ReturnTo": return_to, "CalibrationSymbol": f"{prefix}.calibration.symbol", "symbolGrey": 0.05,
              "Pages": [page["id"] for _, _, page in made], "Tabs": [f"{prefix}.tab.{name}" for name, _, _ in made],
              "tabColor": BUTTON, "selectedTabColor": ACCENT}
    return element(prefix, "Settings Screen", [
        stretch(), image([0.03, 0.03, 0.05, 1.0]),
        {"type": "SettingsScreenHandler", "id": handler, "fields": fields},
    ], active=False, children=[
        label(f"{prefix}.title", "SETTINGS", (0, 30), (900, 100), 72, AMBER, anchor=TOP),
        element(f"{prefix}.tabs", "Tabs", [stretch()], children=tabs),
        *[page for _, _, page in made],
        button(f"{prefix}.close", "Close", "DONE", (-60, -50), (300, 100), [bind(handler, "Close")],
               anchor=(1, 1), color=ACCENT),
    ])


# --- the scene file format ---------------------------------------------------------------------

def dump(value, indent=0, width=110):
    """JSON with short arrays and objects kept on one line, so the files stay diffable."""
    import json
    flat = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (dict, list)) or (indent + len(flat) <= width and "\n" not in flat):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(item, indent + 2, width) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(key) + ": " + dump(item, indent + 2, width) for key, item in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
