#include "catalog/catalogue.h"
#include "platform/fontresolver.h"
#include "platform/interfacefont.h"

#include <QFontInfo>
#include <QTest>

// The interface keeps the system's sans-serif family, bold included, however many
// preview fonts the catalogue hands to fontconfig.
class InterfaceFontTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsSystemFamilyWithPreviewFonts();
};

void InterfaceFontTest::keepsSystemFamilyWithPreviewFonts()
{
    const QString family = InterfaceFont::systemFamily();
    QVERIFY(!family.isEmpty());

    const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
    Catalogue catalogue(bundle);
    FontResolver resolver(bundle);
    QStringList previewFonts;
    for (const FontsPack &pack : catalogue.packs())
        previewFonts.append(pack.previewTextFamilyName);
    QVERIFY(!previewFonts.isEmpty());
    resolver.registerCatalogueFonts(previewFonts);

    QFont heading;
    heading.setFamilies({family});
    heading.setWeight(QFont::DemiBold);
    const QFontInfo drawn(heading);
    QCOMPARE(drawn.family(), family);
    QVERIFY2(drawn.weight() > QFont::Medium, qPrintable(QString::number(drawn.weight())));
}

QTEST_MAIN(InterfaceFontTest)
#include "interfacefonttest.moc"
