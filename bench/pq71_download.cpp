// pq71_download --port DEVICE --out FILE.csv [--from N --to M] [--retry yes|no]
// Downloads records from a PQ71 into a data file as Load Data does, and prints the
// figures of the run: records, seconds, retries, floor_seconds, ratio.
#include "DownloadTool.h"
#include "ModuleError.h"

#include <QCoreApplication>

#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QString error;
    const std::optional<DownloadTool::Options> options = DownloadTool::Parse(app.arguments(), error);
    if (!options) {
        err << error << '\n' << DownloadTool::Usage() << Qt::endl;
        return 2;
    }
    QTextStream out(stdout);
    try {
        DownloadTool(*options).Run(out);
    } catch (const ModuleError& e) {
        err << e.Description() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        err << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
