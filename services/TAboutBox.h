#pragma once
// The about box, which also serves as the start-up splash while the windows are
// created. Its tick box "Show this form on program bootup" is kept under the
// application key, section "Settings", value "SplashScreen".
#include <QDialog>
#include <QElapsedTimer>

class QCheckBox;
class QLabel;

class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    /// How long the splash stays up: 2500 ms taken in whole seconds, so 2 s.
    static constexpr int kDisplayTimeMs = 2500;
    static constexpr int kSplashWaitMs = kDisplayTimeMs / 1000 * 1000;

    explicit TAboutBox(QWidget* parent = nullptr);

    /// The stored wish to see the splash at start-up (default off).
    static bool SplashWanted();
    /// Milliseconds still to wait when the splash has been up `elapsedMs`.
    static int SplashRemainingMs(qint64 elapsedMs);

    /// Shows the box as the splash: no tick box, no web link, the status "Loading...".
    void ShowSplash();
    /// Waits (handling events) until the display time has passed since ShowSplash, then
    /// closes the splash and makes the box an about box again.
    void FinishSplash();
    bool IsSplash() const { return m_splash; }

    void done(int result) override;

private:
    void buildUi();
    void setSplash(bool splash);

    QLabel* m_status = nullptr;
    QLabel* m_web = nullptr;
    QCheckBox* m_showOnBootup = nullptr;
    QElapsedTimer m_shown;
    bool m_splash = false;
};
