"""The five pages of the main menu's tutorial: what a new player needs before the first level."""

PAGES = [
    ("MOVE AND LOOK",
     "Keyboard and mouse: W A S D to walk, the mouse to look, Shift to run.\n"
     "Touch: drag the left half of the screen to walk, the right half to look.\n"
     "Gamepad: the left stick walks, the right stick looks.\n"
     "Escape, Back or B pauses the game."),
    ("YOUR TORCH",
     "The battery in the top left corner is your torch, and your time.\n"
     "It drains every second. When it is empty, the level is lost.\n"
     "Do not linger: each level has its own battery."),
    ("FIND AND GRAB",
     "Every level tells you what to find. A guide arrow points the way.\n"
     "Look at an object up close and press E, the Use button or A to grab it.\n"
     "Grab everything the objective asks for, then reach the way out."),
    ("THE DEAD HUNT BY SIGHT",
     "A zombie only chases what it can see in front of it.\n"
     "Keep walls and doors between you and them, and never let one reach you: one touch kills.\n"
     "Stay out of their view and they will walk right past."),
    ("HIT MODE AND COINS",
     "Hit mode: shoot one target after another. Each kill scores ten points and gives a bullet back;\n"
     "an empty gun ends the run.\n"
     "Story levels pay coins. Spend them on new weapons in the Armoury."),
]
