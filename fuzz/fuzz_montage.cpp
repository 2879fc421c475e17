// Feeds arbitrary bytes to the readers of mounting files: a group file ("<group>.mko", read into
// the mounting record) and a saved configuration of the mounting dialog ("bauteile\<name>.mko",
// applied to the dialog's lists and boxes).
#include "core/Protokoll.h"
#include "mounting/MontageNeuLogik.h"
#include "mounting/Montagerecord.h"
#include "platform/TextFile.h"
#include <QDir>
#include "FuzzDatei.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const bool ordner = QDir().mkpath(QStringLiteral("bauteile"));
    (void)ordner;
    if (!schreibeFuzzDatei(QStringLiteral("bauteile/fuzz.mko"), bytes))
        return 0;

    mounting::Montagerecord r;
    mounting::leseMontagerecord(QStringLiteral("bauteile\\fuzz.mko"), r);
    mounting::Montagerecord nochmal;
    mounting::leseMontagerecord(QStringLiteral("bauteile\\fuzz.mko"), nochmal);
    // The reader depends on nothing but the file.
    if (!(r == nochmal))
        std::abort();

    mounting::MontageNeuLogik dialog;
    dialog.LadeMontageKonfiguration(QStringLiteral("fuzz.mko"));
    core::resetProtokoll();
    return 0;
}
