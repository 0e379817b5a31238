#pragma once
// The one theme that is never read from a file.
class Tchattext;

// Gives the view the built-in theme's look ("NewTheme1": white text on black, size 8).
void usebuiltintheme(Tchattext& view);
