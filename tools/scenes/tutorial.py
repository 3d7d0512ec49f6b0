"""The five pages of the main menu's tutorial: what a new player needs before the first level.

A page is a title and its body for the keyboard, or, where the body names controls, a dict of
string ids by device: the tutorial shows the body of the device in use, each control in braces
({Use}, {Sprint}, {Move} for the four moves) named as the player has bound it (ControlHintText).
"""

PAGES = [
    ("MOVE AND LOOK", {"keyboardText": "tutorialMoveKeyboard", "gamepadText": "tutorialMoveGamepad",
                       "touchText": "tutorialMoveTouch"}),
    ("YOUR TORCH",
     "The battery in the top left corner is your torch, and your time.\n"
     "It drains every second. When it is empty, the level is lost.\n"
     "Do not linger: each level has its own battery."),
    ("FIND AND GRAB", {"keyboardText": "tutorialGrab", "touchText": "tutorialGrabTouch"}),
    ("THE DEAD HUNT BY SIGHT",
     "A zombie only chases what it can see in front of it.\n"
     "Keep walls and doors between you and them, and never let one reach you: one touch kills.\n"
     "Stay out of their view and they will walk right past."),
    ("HIT MODE AND COINS",
     "Hit mode: shoot target after target for ten points each.\n"
     "Each kill gives a bullet back; an empty gun ends the run.\n"
     "Story levels pay coins. Spend them on new weapons in the Armoury."),
]
