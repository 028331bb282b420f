#pragma once

// Lets the QML type loader start on the window's types while another thread
// hands the catalogue's preview fonts to fontconfig, and holds it back before
// anything it loads reads fonts: the style reads them while it registers, and Qt
// lists the fonts fontconfig knows only once, at its first look.
//
// The Scriva module's plugin waits() when the loader makes it, which is where
// Main.qml imports Scriva: after QtQuick, before the controls and their style.
// The gate is open unless closed: a process that never closes it never waits.
namespace FontsBeforeTypes {

// Closes the gate, before the loader is started on the window's types.
void close();
// Opens it once the fonts are handed over; the loader goes on.
void open();
// Returns once the gate is open.
void wait();

// Keeps the gate closed for its lifetime, so that every way out opens it.
class Closed
{
public:
    Closed() { close(); }
    ~Closed() { open(); }
    Closed(const Closed &) = delete;
    Closed &operator=(const Closed &) = delete;
};

} // namespace FontsBeforeTypes
