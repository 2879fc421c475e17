#include "platform/DauerText.h"
#include <gtest/gtest.h>

using platform::dauerText;

// A lasting text must behave as the text it stands for: equal, independent of the buffer it was
// made from, and a changed copy must not change what the store hands out next.
TEST(DauerText, StandsForItsTextWhateverHappensAround)
{
    QChar puffer[] = {u'M', u'o', u'd', u'u', u'l', u' ', u'€'};
    const QString ueberFremdem = QString::fromRawData(puffer, 7);
    const QString a = dauerText(ueberFremdem);
    puffer[0] = u'X';   // the caller's buffer changes or goes away
    EXPECT_EQ(a, QStringLiteral("Modul €"));

    QString kopie = a;
    kopie[0] = u'Y';
    kopie.append(u'!');
    EXPECT_EQ(kopie, QStringLiteral("Yodul €!"));
    EXPECT_EQ(a, QStringLiteral("Modul €"));
    EXPECT_EQ(dauerText(QStringLiteral("Modul €")), QStringLiteral("Modul €"));
    EXPECT_EQ(dauerText(QStringLiteral("Modul €")).constData(), a.constData()) << "kept once";

    for (const QString& leer : {QString(), QStringLiteral("")})
        EXPECT_EQ(dauerText(leer).isNull(), leer.isNull());
}
