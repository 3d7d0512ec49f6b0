"""The first-run screen over the main menu: the language, the text size and reduced flashes,
and the controls of the device in use. Shown until the player presses START once (the game
stores "ui.firstRunDone"); everything on it is on the settings screen too.
"""

from menu_ui import (ACCENT, AMBER, DIM, TOP, BOTTOM, bind, button, element, image, label, setting_row,
                     stretch)

ROWS = [
    ("Language", "ui.language", "number"),
    ("Text size", "ui.textSize", "number"),
    ("Reduced flashes", "comfort.reducedFlashes", "switch"),
]


def screen():
    prefix = "firstRun"
    settings = f"{prefix}.settings"
    rows = [setting_row(prefix, settings, i, *row, -400) for i, row in enumerate(ROWS)]
    controls = label(f"{prefix}.controls", "", (0, 630), (1500, 200), 34, DIM, anchor=TOP, name="Controls")
    return element(prefix, "First Run", [
        stretch(), image([0.03, 0.03, 0.05, 1.0]),
        {"type": "SettingsScreenHandler", "id": settings, "fields": {}},
        {"type": "FirstRunHandler", "id": f"{prefix}.handler", "fields": {
            "ControlsText": f"{prefix}.controls", "keyboardControls": "controlsKeyboard",
            "gamepadControls": "controlsGamepad", "touchControls": "controlsTouch"}},
    ], children=[
        label(f"{prefix}.title", "BEFORE THE DARK", (0, 60), (1400, 100), 72, AMBER, anchor=TOP, name="Title"),
        label(f"{prefix}.hint", "Everything here can be changed later in the settings.", (0, 170), (1400, 60), 34,
              DIM, anchor=TOP, name="Hint"),
        *rows,
        label(f"{prefix}.controlsTitle", "CONTROLS", (0, 580), (800, 60), 40, AMBER, anchor=TOP, name="Heading"),
        controls,
        button(f"{prefix}.start", "Start", "START", (0, -40), (420, 100), [bind(f"{prefix}.handler", "Done")],
               anchor=BOTTOM, color=ACCENT, font=48),
    ])
