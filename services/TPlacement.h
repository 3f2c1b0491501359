#pragma once
// Window places, sizes and fonts kept in the user's registry. Each window
// restores its placement when it is created and saves it when it closes; the
// section is the window's object name.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QFont;
class QWidget;
class TRegistry;

namespace kv {
/// Keeps a restored window reachable: a negative left or top becomes 0, a left
/// beyond the screen width less 100 becomes the width less 200, a top beyond the
/// height less 100 the height less 200 (pixels).
QPoint ClampToScreen(QPoint topLeft, QSize screen);

/// Reads "Left", "Top", with `withSize` "Width" and "Height", with `withVisible`
/// "Visible", then "WinState" (0 normal, 1 minimised, 2 maximised) from the
/// application key; every value defaults to the window's current one.
void RestorePlacement(QWidget* form, bool withVisible = false, bool withSize = true);
/// Writes "Left", "Top", "Width", "Height", "Visible" and "WinState".
void SavePlacement(QWidget* form);
/// The same five values as SavePlacement less "Visible", in the key shared with companions.
void RestoreSharedPlacement(QWidget* form);
void SaveSharedPlacement(QWidget* form);

/// The same, on a given store (tests, or a window that keeps its own).
void RestorePlacementIn(TRegistry& store, QWidget* form, bool withVisible, bool withSize);
void SavePlacementIn(TRegistry& store, QWidget* form, bool withVisible);

/// Writes "Name", "Charset", "Style" (bold 1, italic 2, underline 4, strike-out 8),
/// "Size" (points) and "Color" (0x00BBGGRR) under `section` of the application key.
void SaveFont(const QFont& font, const QString& section, const QColor& color = Qt::black);
/// Reads what SaveFont wrote; every value defaults to the font's (and colour's) current one.
void RestoreFont(QFont& font, const QString& section, QColor* color = nullptr);
void SaveFontIn(TRegistry& store, const QFont& font, const QString& section, const QColor& color);
void RestoreFontIn(TRegistry& store, QFont& font, const QString& section, QColor* color);
} // namespace kv
