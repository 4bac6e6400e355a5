#pragma once
// The panel's own widgets as assistive technology meets them. A lamp is a check
// box that cannot be changed: named by its screen ("输入 3"), checked while it
// is lit, its value "ON" while lit and "OF" while clear; it tells a change of
// either as it happens. The receive log offers its whole text, the newest
// bytes last, and tells nothing on each reply (a busy line would drown every
// other word).

#include <functional>

class QAccessibleEvent;

// Lets the toolkit find the interfaces above; each widget calls it as it is
// made, and only the first call installs anything.
void InstallPanelAccessibility();

// Tells assistive technology of a change. The toolkit passes an event on only
// while a screen reader listens (never on a platform without one, as in
// tests): a listener set for tests hears every event all the same. An empty
// function removes it.
void TellAssistiveTechnology(QAccessibleEvent& event);
using AccessibleListener = std::function<void(QAccessibleEvent&)>;
void SetAccessibleListenerForTests(AccessibleListener listener);
