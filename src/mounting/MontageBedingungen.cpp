/*
 * Builds the block of mounting conditions as one German text: a heading followed by a fixed list
 * of rules, each on its own line. The list is a constant table inside the single function and is
 * joined anew on each call, so the result depends on no roof, group or earlier call. Limits such
 * as 70 kg or 15 degrees are plain wording here; nothing in this code compares a value with them.
 */
#include "MontageBedingungen.h"

namespace mounting {

// The table's order is the order of output. Neighbouring literals without a comma between them
// form one condition, so a comma dropped at the end of an entry would silently fuse two rules into
// one line, and an extra one would split a sentence. The entry ending in a colon introduces the
// ones after it and has to stay in front of them.
QString montageBedingungen()
{
    // Blanks count: line 8 ends with one, line 20 has two after each comma around
    // "pro Befestigungspunkt".
    static const char* const zeilen[] = {
        "- Ab einem Sparrenabstand von 80 cm muss jeder Sparren mit Befestigern montiert werden.",
        "- Eine gleichzeitige Verschraubung von 4 Modulen (1 Flachklemmstück auf 4 Modulecken) ist nur auf eigene "
        "Verantwortung zulässig.",
        "- Die maximale Belastung pro Befestigungspunkt (Sparrenanker, Dachhaken, Biberschwanz, Stockschraube mit "
        "Lasche) darf 70 kg nicht überschreiten.",
        "- Bei Montage mit Stockschrauben darf die Dachneigung nicht mehr als 15 Grad betragen.",
        "- Bei Verwendung der Schienenverbinder ist darauf zu achten, dass 2 Verbinder seitlich links und rechts in "
        "der Montageschiene eingesetzt werden. Der Abstand zum nächsten Tragpunkt darf 60 cm nicht überschreiten.",
        "- Es ist darauf zu achten, dass jedes Dach für zusätzliche Belastungen von einem Baustatiker geprüft sein "
        "muss. Bei nicht eindeutigen Anwendungsfällen wird empfohlen, einen fach- und sachkundigen Statiker "
        "hinzuzuziehen.",
        "- Bei der Montage muß beachtet werden, dass die Module mit einem Spaltmaß von mindestens 1 mm verbaut "
        "werden (Wärmeausdehnung).",
        "- Die Sparrenanker und Dachhaken sind mit mindestens 2 Holzschrauben (mit Tellerkopf und "
        "bauaufsichtlicher Zulassung) auf dem Unterbau zu befestigen. ",
        "- Bei Verwendung von Biberschwanzblechziegeln ist darauf zu achten, dass die Traufziegel nicht mit "
        "Kupferblech unterlegt bzw verkleidet sind. Dies könnte in Ausnahmefällen zu einer Korrossion zwischen den "
        "Auflagepunkten des Hakens und Ziegels führen. Es ist zu empfehlen , daß in solchen Fällen der "
        "'Blechziegel Kunststoff pulverbeschichtet' verwendet wird.",
        "- Bei der Montage mit Sparrenankern muß beachtet werden,daß zwischen Ziegel und Haken mindestens 5 mm "
        "Abstand eingehalten werden. Dies ist in der Regel durch die Geometrie des Hakens vorgegeben, kann aber in "
        "Sonderfällen (zB andere Dachlattenmaße) geringere Spaltmaße bedeuten, was wiederum bei starker Belastung "
        "zu Ziegelbruch führen kann.",
        "- Bei Wellplatten- und Trapezblecheindeckung:",
        "- Bei Montage auf Trapezblechen mit Trapezblechhaltern sind die Belastungstabellen und Vorgaben der "
        "Hersteller zu beachten.",
        "- Vor Montage der Stockschrauben sind die Holzquerträger auf ausreichende Stabilität zu prüfen. Im "
        "Zweifelsfall ist ein Statiker hinzuzuziehen. Zur Befestigung der Stockschrauben dürfen die Wellenberge der "
        "Dachplatte durchbohrt werden.",
        "- Bei dieser Art der Befestigung ist darauf zu achten, dass eine möglichst geringe Hebelwirkung zwischen "
        "Profil und Stockschraube zustande kommt, indem der Abstand der Profile zum Dach sowie zur Stockschraube "
        "(über Verbinderplatte) so gering wie möglich gewählt wird.",
        "- Die Anzugsmomente der Schrauben und Muttern müssen entsprechend unserer Vorgaben (Tabelle 1a) "
        "ausgeführt werden.",
        "- Die Berechnungen im Tegrion sind nur bei Verwendung unseres Montagesystems gültig.",
        "- Die Montageanweisungen der Modulhersteller sind genau einzuhalten.",
        "- Die Angaben der Schneelast- und Windzonen erfolgen nach Kenntnisstand 1.1.2010 ohne Gewähr",
        "- Die Höhenangaben sind lediglich Richtwerte, die durch genaue Messungen vor Ort ersetzt werden müssen",
        "- Bei dem „Sparrenanker verstärkt 40X6“ darf in der Statikberechnung die maximale Belastung für Druck u. "
        "Zug,  pro Befestigungspunkt,  130 kg nicht überschreiten",
    };
    // The text starts as a local copy of the heading, so the appending below leaves the heading
    // itself unchanged.
    QString text = BedingungenKopf;
    // The break goes before each entry, which sets the first rule apart from the heading: heading,
    // CR LF, "- Ab einem Sparrenabstand ...". fromUtf8 needs the literals' bytes to be UTF-8;
    // under another execution character set the umlauts, "ß" and „“ would come out garbled.
    for (const char* z : zeilen)
        text += QStringLiteral("\r\n") + QString::fromUtf8(z);
    // There is no line break after the last rule, so a caller that appends more has to supply its
    // own.
    return text;
}

} // namespace mounting
