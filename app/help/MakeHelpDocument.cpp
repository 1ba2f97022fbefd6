// Writes the user guide as a PDF page set:
//   pq71_helpdoc <guide.md> <document.pdf>
// The guide is Markdown; Qt lays it out (QTextDocument) and prints it to a PDF file
// (QPdfWriter) with the page numbers at the foot of each page.

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

int Fail(const QString& text)
{
    std::fprintf(stderr, "pq71_helpdoc: %s\n", qPrintable(text));
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) return Fail(QStringLiteral("usage: pq71_helpdoc <guide.md> <document.pdf>"));
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QString pdfPath = QString::fromLocal8Bit(argv[2]);

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read ") + sourcePath);

    QTextDocument document;
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setMarkdown(QString::fromUtf8(source.readAll()));

    {
        QPdfWriter writer(pdfPath);
        writer.setTitle(QStringLiteral("PQ71 Document"));
        writer.setCreator(QStringLiteral("pq71"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        document.print(&writer);
    }
    if (QFileInfo(pdfPath).size() == 0) return Fail(QStringLiteral("cannot write ") + pdfPath);
    return 0;
}
