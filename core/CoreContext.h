#pragma once
// Everything the calculation core shares program-wide, in one object the
// program creates once and each test creates for itself: the one expression
// evaluator, the calculation settings, the structure defaults, the folders of
// the data files and the receiver of the core's messages.
#include "core/CalcSettings.h"
#include "core/IniFileCache.h"
#include "core/Reporter.h"
#include "core/TEval.h"
#include "core/TStructInfo.h"

#include <string>

class CoreContext
{
public:
    /// `dataFolder` holds "Produce.dat" and "composition.dat"; `programFolder`
    /// holds "Settings.ini" (the data folder when empty).
    explicit CoreContext(std::string dataFolder = std::string(), std::string programFolder = std::string());
    CoreContext(const CoreContext&) = delete;
    CoreContext& operator=(const CoreContext&) = delete;

    /// Full path of a file of the data folder.
    std::string dataFile(const std::string& name) const;
    /// Full path of "Settings.ini".
    std::string settingsFile() const;

    /// The receiver of messages; a recording one until `setReporter` is called.
    Reporter& reporter() const { return *m_reporter; }
    /// `reporter` must outlive the context or be replaced before it dies.
    void setReporter(Reporter* reporter) { m_reporter = reporter ? reporter : &m_recorder; }
    /// The messages kept while no other reporter is set.
    RecordingReporter& recorder() { return m_recorder; }

    TEval eval;
    CalcSettings settings;
    /// Parsed copies of the data files; a cache, hence usable on a const context.
    mutable IniFileCache dataFiles;
    TStructDefaults structDefaults;
    std::string dataFolder;
    std::string programFolder;

private:
    RecordingReporter m_recorder;
    Reporter* m_reporter = &m_recorder;
};
