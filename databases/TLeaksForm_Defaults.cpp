// The opening editor's door defaults: stored from the controls and read back
// into them, in section "DoorDefaults" of the program's key.
#include "databases/TLeaksForm.h"

#include "controls/TFmtEdit.h"
#include "core/FieldRanges.h"
#include "core/TLeak.h"
#include "services/TRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("DoorDefaults");

/// Reads the stored defaults; a value that is unreadable or out of its range is replaced and
/// noted, so that the status line can say what was used instead.
class DefaultsReader
{
public:
    explicit DefaultsReader(const TRegistry& store) : m_store(store) {}

    // A missing value gives def without a note, and INT_MIN marks a value that could not be read
    // as a number. A stored value outside lo to hi is clamped and noted: Usage 7 with a range of 0
    // to 3 is used as 3, noted "Usage 7 -> 3".
    int integer(const char* key, int def, int lo, int hi)
    {
        const QString name = QString::fromLatin1(key);
        if (!m_store.ValueExists(kSection, name)) return def;
        const int stored = m_store.ReadInteger(kSection, name, INT_MIN);
        if (stored == INT_MIN) return unreadable(name, def, QString::number(def));
        const int used = std::clamp(stored, lo, hi);
        if (used != stored) m_notes << QStringLiteral("%1 %2 -> %3").arg(name).arg(stored).arg(used);
        return used;
    }

    double real(const char* key, double def, double lo, double hi)
    {
        const QString name = QString::fromLatin1(key);
        if (!m_store.ValueExists(kSection, name)) return def;
        // NAN plays the same part for reals: any result that is not finite counts as unreadable,
        // and def is used.
        const double stored = m_store.ReadFloat(kSection, name, NAN);
        if (!std::isfinite(stored)) return unreadable(name, def, number(def));
        const double used = std::clamp(stored, lo, hi);
        if (used != stored) m_notes << QStringLiteral("%1 %2 -> %3").arg(name, number(stored), number(used));
        return used;
    }

    bool flag(const char* key, bool def)
    {
        // The range spans every int the reader returns, so nothing is clamped; any non-zero value
        // reads as true.
        const int value = integer(key, def ? 1 : 0, INT_MIN + 1, INT_MAX);
        return value != 0;
    }

    const QStringList& notes() const { return m_notes; }

private:
    template <typename T> T unreadable(const QString& name, T def, const QString& defText)
    {
        // The note shows the stored text as it stands, followed by the default used instead.
        m_notes << QStringLiteral("%1 \"%2\" -> %3")
                       .arg(name, m_store.ReadString(kSection, name, QString()), defText);
        return def;
    }
    // The C locale and ten significant digits make the notes read the same under every language
    // setting.
    static QString number(double v) { return QLocale::c().toString(v, 'g', 10); }

    const TRegistry& m_store;
    QStringList m_notes;
};

int shownCount(const TFmtEdit* edit, int def)
{
    bool ok = false;
    const double v = edit->Value().toDouble(&ok);
    // A field that holds no number gives def; any other value rounds to the nearest whole number.
    return ok && std::isfinite(v) ? static_cast<int>(std::lround(v)) : def;
}

} // namespace

void TLeaksForm::DefaultBtnClick()
{
    // A value still being typed counts.
    if (auto* edit = qobject_cast<TxCustomEdit*>(focusWidget())) TxCustomEdit::CommitEdit(edit);
    TRegistry& store = kv::AppRegistry();
    const int type = m_leakType->checkedId();
    // With no button checked (type 2 shows as neither), 2 is stored, and ResetBtnClick reads it
    // back as neither.
    store.WriteInteger(kSection, QStringLiteral("LeakType"), type < 0 ? 2 : type);
    bool ok = false;
    const double airChanges = edAirChanges->Value().toDouble(&ok);
    store.WriteFloat(kSection, QStringLiteral("AirChanges"),
                     ok && std::isfinite(airChanges) ? airChanges : 0.0);
    store.WriteBool(kSection, QStringLiteral("StripCurtain"), cbStripCurtain->isChecked());
    // -1 from an empty list is stored as 0, Normal.
    store.WriteInteger(kSection, QStringLiteral("Usage"), std::max(cbUsage->currentIndex(), 0));
    store.WriteInteger(kSection, QStringLiteral("PassFreq"), shownCount(edPassFreq, 0));
    store.WriteInteger(kSection, QStringLiteral("PassDuration"), shownCount(edPassDuration, 0));
    store.WriteInteger(kSection, QStringLiteral("StandsOpen"), shownCount(edStandsOpen, 0));
    try {
        // An exception from UpdateFile ends up in the status line instead of leaving the handler.
        store.UpdateFile();
        setStatus(QStringLiteral("Stored as default"));
    } catch (const std::exception& e) {
        setStatus(QString::fromStdString(e.what()));
    }
}

void TLeaksForm::ResetBtnClick()
{
    if (!m_leak) return;
    using namespace kv::range;
    DefaultsReader read(kv::AppRegistry());
    m_leak->AirChanges = read.real("AirChanges", 0, LeakAirChanges.Lo, LeakAirChanges.Hi);
    edAirChanges->SetValue(m_leak->AirChanges);
    m_leak->StripCurtain = read.flag("StripCurtain", false);
    cbStripCurtain->setChecked(m_leak->StripCurtain);
    // Usage is set first because its preset fills the count fields, and those become the defaults
    // for any count not stored: a stored Usage 1 alone gives the Heavy counts 180, 10 and 20.
    setUsage(read.integer("Usage", 0, 0, 3));
    // The counts default to what the usage just showed.
    m_leak->NPassages = read.integer("PassFreq", shownCount(edPassFreq, m_leak->NPassages),
                                     static_cast<int>(Passages.Lo), static_cast<int>(Passages.Hi));
    m_leak->SecsPerPassage =
        read.integer("PassDuration", shownCount(edPassDuration, m_leak->SecsPerPassage),
                     static_cast<int>(SecsPerPassage.Lo), static_cast<int>(SecsPerPassage.Hi));
    m_leak->MinsStandsOpen =
        read.integer("StandsOpen", shownCount(edStandsOpen, m_leak->MinsStandsOpen),
                     static_cast<int>(MinsStandsOpen.Lo), static_cast<int>(MinsStandsOpen.Hi));
    showTraffic();
    // Without stored defaults the type is 2: neither automatic nor manual.
    LeakTypeClick(read.integer("LeakType", 2, 0, 2));
    showCaption();
    // Every replaced or clamped value is listed, joined by "; ".
    if (!read.notes().isEmpty())
        setStatus(QStringLiteral("Door defaults changed: ") + read.notes().join(QStringLiteral("; ")));
}
