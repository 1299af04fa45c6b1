#pragma once

class QMainWindow;

// Builds the main window's menu bar from one table: each menu and submenu, each command with its
// design name (Names::) as objectName, caption and keys. A command is created disabled unless the
// table says otherwise; whoever wires it enables it. Alt + a letter opens a menu whose caption
// shows no letter.
void BuildMainMenus(QMainWindow &window);
