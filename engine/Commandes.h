#pragma once
// The commands behind the main window's menus and buttons.

class EcranPrincipal;

// Connects the menu items and buttons of the game to their commands.
void ConnexionMenusJeu(EcranPrincipal& ecran);
// Connects the items that save and resume games, show, load and define the
// parametrisation, and revision mode.
void ConnexionMenusParametrage(EcranPrincipal& ecran);

// The help item: the help of the current language at the main topic.
void AppelAide();

// The sound item: the game's sounds off, or on again, until the next start.
void BasculeSon();
