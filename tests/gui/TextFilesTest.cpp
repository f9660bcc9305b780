#include <QTest>
class TextFilesTest : public QObject { Q_OBJECT };
QTEST_MAIN(TextFilesTest)
#include "TextFilesTest.moc"
