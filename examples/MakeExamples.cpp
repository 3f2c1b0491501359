// Writes the example projects, solved, as .kvd and .kvx into a folder:
//   kv_make_examples DATA_FOLDER OUT_FOLDER
#include "base/CommandLineReport.h"
#include "base/KvError.h"
#include "core/CoreContext.h"
#include "core/TKelvista.h"
#include "examples/ExampleProjects.h"
#include "files/KvdProject.h"
#include "files/XmlProject.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    kv::SetReportProgram("kv_make_examples");
    if (argc != 3) {
        std::fputs("usage: kv_make_examples DATA_FOLDER OUT_FOLDER\n", stderr);
        return 2;
    }
    CoreContext context(argv[1]);
    const std::filesystem::path out(argv[2]);
    try {
        const std::pair<TExampleProject (*)(CoreContext&), const char*> examples[] = {
            {&MakeChillerExample, "chiller-fruit"}, {&MakeFreezerExample, "freezer-meat"}};
        for (const auto& [make, name] : examples) {
            TExampleProject ex = make(context);
            if (!ex.Project->Solve()) {
                for (const auto& m : context.recorder().messages)
                    kv::Report(kv::ReportKind::Plain, m.text);
                return 1;
            }
            const std::string base = name;
            kv::WriteKvdFile((out / (base + ".kvd")).string(), *ex.Project, ex.Properties);
            kv::ExportToXml(*ex.Project, ex.Properties, (out / (base + ".kvx")).string());
            std::printf("%s: plant duty %.3f kW\n", base.c_str(), ex.Project->PlantDuty);
        }
    } catch (const EKvError& e) {
        return kv::Report(kv::ReportKind::Error, e.what(), 2);
    }
    return 0;
}
