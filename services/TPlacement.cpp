/*
 * Saves and restores a window's normal bounds, visibility and window state, and a font's family,
 * style, size and colour, as text values in one TRegistry section. Every Restore function reads
 * each key with the window's or font's current value as the default, so a key that is missing
 * leaves that part unchanged. The placement section is the widget's object name. The plain
 * variants pick the application store or the shared store and pass it to the ...In variants, which
 * do the work.
 */
#include "services/TPlacement.h"

#include "services/TRegistry.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Minimised wins over maximised when both flags are set, so Minimized|Maximized gives 1; full
// screen or no flag gives 0.
int stateNumber(Qt::WindowStates s)
{
    if (s & Qt::WindowMinimized) return 1;
    if (s & Qt::WindowMaximized) return 2;
    return 0;
}

// Any number other than 0, 1 and 2 gives `fallback`, including the -1 that a missing "WinState"
// reads as.
Qt::WindowState stateFromNumber(int n, Qt::WindowState fallback)
{
    switch (n) {
    case 0:
        return Qt::WindowNoState;
    case 1:
        return Qt::WindowMinimized;
    case 2:
        return Qt::WindowMaximized;
    default:
        return fallback;
    }
}

/// The desktop the windows live on (all monitors together); empty without a screen.
QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize();
}

/// The place and size the window returns to when it is not minimised or maximised.
QRect normalBounds(const QWidget* form)
{
    // While minimised or maximised, pos() and size() describe the shrunk or enlarged window, so
    // the saved normal geometry is used when it is valid.
    if (form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
        const QRect r = form->normalGeometry();
        if (r.isValid()) return r;
    }
    return QRect(form->pos(), form->size());
}

} // namespace

QPoint kv::ClampToScreen(QPoint p, QSize screen)
{
    // With a 1920x1080 desktop, (-5, 1000) becomes (0, 1000) and then, since 1000 > 980, (0, 880);
    // a screen narrower than 200 pixels gives 0 rather than a negative coordinate.
    p.setX(std::max(p.x(), 0));
    p.setY(std::max(p.y(), 0));
    if (p.x() > screen.width() - 100) p.setX(std::max(screen.width() - 200, 0));
    if (p.y() > screen.height() - 100) p.setY(std::max(screen.height() - 200, 0));
    return p;
}

void kv::RestorePlacementIn(TRegistry& store, QWidget* form, bool withVisible, bool withSize)
{
    const QString section = form->objectName();
    // `now` supplies the default of every key, so a section that was never written leaves position
    // and size as they are.
    const QRect now = normalBounds(form);
    QPoint topLeft(store.ReadInteger(section, "Left", now.x()), store.ReadInteger(section, "Top", now.y()));
    const QSize screen = screenSize();
    // Without a screen the size is invalid, and the stored position is used unclamped.
    if (screen.isValid()) topLeft = kv::ClampToScreen(topLeft, screen);
    form->move(topLeft);
    if (withSize) {
        const int w = store.ReadInteger(section, "Width", now.width());
        const int h = store.ReadInteger(section, "Height", now.height());
        // A size of nothing would leave an invisible window: keep the current one.
        if (w > 0 && h > 0) form->resize(w, h);
    }
    if (withVisible) form->setVisible(store.ReadBool(section, "Visible", form->isVisible()));
    // The fallback maps the current state onto one of the three stored ones: a missing or
    // out-of-range "WinState" keeps a minimised or maximised window so and turns any other state,
    // such as full screen, into the normal state.
    const Qt::WindowState fallback = stateFromNumber(stateNumber(form->windowState()), Qt::WindowNoState);
    form->setWindowState(stateFromNumber(store.ReadInteger(section, "WinState", -1), fallback));
}

void kv::SavePlacementIn(TRegistry& store, QWidget* form, bool withVisible)
{
    const QString section = form->objectName();
    // Saves the normal bounds, not the maximised ones, so a restore first puts back the normal
    // size and then sets the state over it.
    const QRect r = normalBounds(form);
    store.WriteInteger(section, "Left", r.x());
    store.WriteInteger(section, "Top", r.y());
    store.WriteInteger(section, "Width", r.width());
    store.WriteInteger(section, "Height", r.height());
    if (withVisible) store.WriteBool(section, "Visible", form->isVisible());
    store.WriteInteger(section, "WinState", stateNumber(form->windowState()));
}

void kv::RestorePlacement(QWidget* form, bool withVisible, bool withSize)
{
    kv::RestorePlacementIn(kv::AppRegistry(), form, withVisible, withSize);
}

void kv::SavePlacement(QWidget* form)
{
    // Always writes "Visible"; RestorePlacement reads it only when asked.
    kv::SavePlacementIn(kv::AppRegistry(), form, true);
}

void kv::RestoreSharedPlacement(QWidget* form)
{
    // The shared store never carries "Visible", so it is neither read here nor written by
    // SaveSharedPlacement.
    kv::RestorePlacementIn(kv::SharedRegistry(), form, false, true);
}

void kv::SaveSharedPlacement(QWidget* form)
{
    kv::SavePlacementIn(kv::SharedRegistry(), form, false);
}

namespace {

// Bit flags of the "Style" value; bold italic, for example, is 3.
const int kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8;
/// The platform's "default" character set number; kept for files shared with
/// companions, ignored on reading (fonts carry all scripts here).
const int kDefaultCharset = 1;

int styleBits(const QFont& f)
{
    return (f.bold() ? kBold : 0) | (f.italic() ? kItalic : 0) | (f.underline() ? kUnderline : 0) |
           (f.strikeOut() ? kStrikeOut : 0);
}

/// Colour as the number 0x00BBGGRR.
int colorNumber(const QColor& c)
{
    // Red (255,0,0) gives 0xFF, and blue gives 0xFF0000.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor colorFromNumber(int n)
{
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

} // namespace

void kv::SaveFontIn(TRegistry& store, const QFont& font, const QString& section, const QColor& color)
{
    store.WriteString(section, "Name", font.family());
    // Written only for the file format; RestoreFontIn never reads it.
    store.WriteInteger(section, "Charset", kDefaultCharset);
    store.WriteInteger(section, "Style", styleBits(font));
    // A font sized in pixels reports pointSize() as -1, so 10 points is stored instead.
    store.WriteInteger(section, "Size", font.pointSize() > 0 ? font.pointSize() : 10);
    store.WriteInteger(section, "Color", colorNumber(color));
}

void kv::RestoreFontIn(TRegistry& store, QFont& font, const QString& section, QColor* color)
{
    const QString name = store.ReadString(section, "Name", font.family()).trimmed();
    if (!name.isEmpty()) font.setFamily(name);
    // Each flag is set from the stored bits, so a stored 0 clears any bold, italic, underline or
    // strike-out the font had.
    const int style = store.ReadInteger(section, "Style", styleBits(font));
    font.setBold(style & kBold);
    font.setItalic(style & kItalic);
    font.setUnderline(style & kUnderline);
    font.setStrikeOut(style & kStrikeOut);
    const int size = store.ReadInteger(section, "Size", font.pointSize());
    // A stored size outside 1..999 is ignored and the font keeps its size.
    if (size > 0 && size < 1000) font.setPointSize(size);
    if (color) {
        const int n = store.ReadInteger(section, "Color", colorNumber(*color));
        // A value outside 0..0xFFFFFF, whether negative or with a high byte set, leaves the colour
        // as it was; 0x0000FF gives pure red.
        if (n >= 0 && n <= 0xFFFFFF) *color = colorFromNumber(n);
    }
}

void kv::SaveFont(const QFont& font, const QString& section, const QColor& color)
{
    kv::SaveFontIn(kv::AppRegistry(), font, section, color);
}

void kv::RestoreFont(QFont& font, const QString& section, QColor* color)
{
    kv::RestoreFontIn(kv::AppRegistry(), font, section, color);
}
