// What the main window needs from each of its child windows (table editors, input dialogs): the
// handlers that run when the window gains and loses activation. A child window stores what is
// being typed when it loses activation, so a menu command or another window always sees it.
#pragma once

class TChildWindow {
  public:
    virtual ~TChildWindow() = default;
    // The window became the active child window.
    virtual void FormActivate() {}
    // The window stops being the active child window, or a command of the main window is about to
    // run: store the entry being typed. False when the entry was refused (its message has been
    // shown); the window then wants to stay in front with the focus on that entry.
    virtual bool FormDeactivate() = 0;
};
