#include "Zugriffsrechte.h"
#include "StreamWrite.h"
#include "Systemfehler.h"
#include <acl/libacl.h>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/fsuid.h>
#include <sys/statvfs.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::function<int(const QString&)>& listenFehlerSeam()
{
    static std::function<int(const QString&)> fehler;
    return fehler;
}

// An id (a user's or a group's) among ids.
template <typename Id>
bool enthaelt(const std::vector<Id>& ids, Id id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

constexpr id_t kOhneId = static_cast<id_t>(-1);
// The user id of someone known only by the groups he is in: no owner, no named entry is his.
constexpr uid_t kJemand = static_cast<uid_t>(-1);

// One line of an access list: its kind (owner, named user, owning group, named group, mask,
// others), the named user's or group's id, and its rights (4 read, 2 write, 1 execute).
struct Rechtezeile {
    acl_tag_t art = ACL_UNDEFINED_TAG;
    id_t id = kOhneId;
    int rechte = 0;
};

// An access list with the owner and the group of its file: all the kernel reads to decide who
// may open the file. A file without a list of its own has the three lines of its permission bits.
struct Rechteliste {
    std::vector<Rechtezeile> zeilen;
    uid_t besitzer = 0;
    gid_t gruppe = 0;

    const Rechtezeile* finde(acl_tag_t art, id_t id = kOhneId) const
    {
        for (const Rechtezeile& z : zeilen)
            if (z.art == art && z.id == id)
                return &z;
        return nullptr;
    }
    int wert(acl_tag_t art, id_t id = kOhneId) const
    {
        const Rechtezeile* z = finde(art, id);
        return z ? z->rechte : 0;
    }
    // The rights of a line; the line is made where it is missing.
    void setze(acl_tag_t art, id_t id, int rechte)
    {
        for (Rechtezeile& z : zeilen)
            if (z.art == art && z.id == id) {
                z.rechte = rechte;
                return;
            }
        zeilen.push_back({art, id, rechte});
    }
    bool hatMaske() const { return finde(ACL_MASK) != nullptr; }
    int maske() const { return hatMaske() ? wert(ACL_MASK) : 7; }
    bool hatBenannte() const
    {
        return std::any_of(zeilen.begin(), zeilen.end(),
                           [](const Rechtezeile& z) { return z.art == ACL_USER || z.art == ACL_GROUP; });
    }
    // The ids of the groups that have a line: the owning group first, then the named ones.
    std::vector<gid_t> gruppenMitZeile() const
    {
        std::vector<gid_t> ids{gruppe};
        for (const Rechtezeile& z : zeilen)
            if (z.art == ACL_GROUP && std::find(ids.begin(), ids.end(), z.id) == ids.end())
                ids.push_back(z.id);
        return ids;
    }
    // The owner first, then the named users.
    std::vector<uid_t> benutzerMitZeile() const
    {
        std::vector<uid_t> ids{besitzer};
        for (const Rechtezeile& z : zeilen)
            if (z.art == ACL_USER && std::find(ids.begin(), ids.end(), z.id) == ids.end())
                ids.push_back(z.id);
        return ids;
    }
};

struct AclFrei {
    void operator()(void* p) const { ::acl_free(p); }
};
using AclListe = std::unique_ptr<std::remove_pointer_t<acl_t>, AclFrei>;

int aclRechte(acl_entry_t zeile)
{
    acl_permset_t r = nullptr;
    if (::acl_get_permset(zeile, &r) != 0)
        return 0;
    return (::acl_get_perm(r, ACL_READ) == 1 ? 4 : 0) | (::acl_get_perm(r, ACL_WRITE) == 1 ? 2 : 0) |
           (::acl_get_perm(r, ACL_EXECUTE) == 1 ? 1 : 0);
}

// The lines of a list; false where libacl cannot read one.
bool liesListe(acl_t liste, Rechteliste& aus)
{
    acl_entry_t e = nullptr;
    for (int w = ::acl_get_entry(liste, ACL_FIRST_ENTRY, &e); w == 1; w = ::acl_get_entry(liste, ACL_NEXT_ENTRY, &e)) {
        Rechtezeile z;
        if (::acl_get_tag_type(e, &z.art) != 0)
            return false;
        if (z.art == ACL_USER || z.art == ACL_GROUP) {
            void* q = ::acl_get_qualifier(e);
            if (!q)
                return false;
            z.id = *static_cast<id_t*>(q);
            ::acl_free(q);
        }
        z.rechte = aclRechte(e);
        aus.zeilen.push_back(z);
    }
    return true;
}

AclListe alsAcl(const Rechteliste& liste)
{
    acl_t aus = ::acl_init(static_cast<int>(liste.zeilen.size()));
    for (const Rechtezeile& z : liste.zeilen) {
        acl_entry_t e = nullptr;
        acl_permset_t r = nullptr;
        if (!aus || ::acl_create_entry(&aus, &e) != 0 || ::acl_set_tag_type(e, z.art) != 0 ||
            ((z.art == ACL_USER || z.art == ACL_GROUP) && ::acl_set_qualifier(e, &z.id) != 0) ||
            ::acl_get_permset(e, &r) != 0 || ::acl_clear_perms(r) != 0 ||
            ((z.rechte & 4) && ::acl_add_perm(r, ACL_READ) != 0) || ((z.rechte & 2) && ::acl_add_perm(r, ACL_WRITE) != 0) ||
            ((z.rechte & 1) && ::acl_add_perm(r, ACL_EXECUTE) != 0) || ::acl_set_permset(e, r) != 0) {
            if (aus)
                ::acl_free(aus);
            return nullptr;
        }
    }
    return AclListe(aus);
}

Rechteliste ausModus(mode_t modus, uid_t besitzer, gid_t gruppe)
{
    Rechteliste l;
    l.besitzer = besitzer;
    l.gruppe = gruppe;
    l.zeilen = {{ACL_USER_OBJ, kOhneId, int(modus >> 6) & 7},
                {ACL_GROUP_OBJ, kOhneId, int(modus >> 3) & 7},
                {ACL_OTHER, kOhneId, int(modus) & 7}};
    return l;
}

// Someone as the kernel sees him when he opens a file: his user id and his groups.
struct Jemand {
    uid_t uid = kJemand;
    std::vector<gid_t> gruppen;
    bool in(gid_t g) const { return std::find(gruppen.begin(), gruppen.end(), g) != gruppen.end(); }
};

// The rights someone has on a file, judged as the kernel judges an open: the owner by the owner's
// line; a named user by his line through the mask; else, where any line of a group he is in
// matches, by what those lines give through the mask (a group line with no rights shuts him out,
// the others' line is not asked); else by the others' line. A right is judged alone: whoever
// may read through one group and write through another may read and may write. A list whose mask
// lets nothing through the kernel does not ask at all: the permission bits decide, and they hold
// a named user and a member of a named group among the others (the owning group's members get
// nothing).
int rechteVon(const Rechteliste& l, const Jemand& j)
{
    if (j.uid != kJemand && j.uid == l.besitzer)
        return l.wert(ACL_USER_OBJ);
    const int maske = l.maske();
    if (maske == 0 && l.hatMaske())
        return j.in(l.gruppe) ? 0 : l.wert(ACL_OTHER);
    if (j.uid != kJemand)
        if (const Rechtezeile* z = l.finde(ACL_USER, j.uid))
            return z->rechte & maske;
    bool gefunden = false;
    int rechte = 0;
    for (const Rechtezeile& z : l.zeilen)
        if ((z.art == ACL_GROUP_OBJ && j.in(l.gruppe)) || (z.art == ACL_GROUP && j.in(z.id))) {
            gefunden = true;
            rechte |= z.rechte & maske;
        }
    return gefunden ? rechte : l.wert(ACL_OTHER);
}

// This thread's user as the kernel sees it when it opens a file: the file system's ids, which
// may differ from thread to thread, and the supplementary groups.
Jemand dieserFaden()
{
    Jemand j;
    j.uid = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
    j.gruppen.push_back(static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1))));
    const int n = ::getgroups(0, nullptr);
    if (n > 0) {
        std::vector<gid_t> weitere(static_cast<size_t>(n));
        const int m = ::getgroups(n, weitere.data());
        weitere.resize(static_cast<size_t>(std::max(0, m)));
        j.gruppen.insert(j.gruppen.end(), weitere.begin(), weitere.end());
    }
    return j;
}

std::vector<char> namenspuffer()
{
    const long groesse = std::max(::sysconf(_SC_GETPW_R_SIZE_MAX), ::sysconf(_SC_GETGR_R_SIZE_MAX));
    return std::vector<char>(groesse > 16384 ? static_cast<size_t>(groesse) : 16384);
}

// The largest buffer a group's entry gets: a larger one is named by its number, its members
// unlisted.
constexpr size_t kGroessterGruppenpuffer = size_t(1) << 22;

Benutzerdatenbank& datenbankSeam()
{
    static Benutzerdatenbank db;
    return db;
}

using Konto = Benutzerdatenbank::Konto;

std::optional<Konto> ausPasswd(int ergebnis, const struct passwd* p)
{
    if (ergebnis != 0 || !p)
        return std::nullopt;
    return Konto{p->pw_uid, p->pw_gid, QByteArray(p->pw_name)};
}

std::optional<Konto> kontoNachNummer(uid_t uid)
{
    if (const auto& f = datenbankSeam().nachNummer)
        return f(uid);
    std::vector<char> puffer = namenspuffer();
    struct passwd pw {};
    struct passwd* p = nullptr;
    const int r = ::getpwuid_r(uid, &pw, puffer.data(), puffer.size(), &p);
    return ausPasswd(r, p);
}

std::optional<Konto> kontoNachName(const QByteArray& name)
{
    if (const auto& f = datenbankSeam().nachName)
        return f(name);
    std::vector<char> puffer = namenspuffer();
    struct passwd pw {};
    struct passwd* p = nullptr;
    const int r = ::getpwnam_r(name.constData(), &pw, puffer.data(), puffer.size(), &p);
    return ausPasswd(r, p);
}

std::vector<gid_t> gruppenVon(const Konto& k)
{
    if (const auto& f = datenbankSeam().gruppenVon)
        return f(k.name, k.gruppe);
    std::vector<gid_t> gruppen;
    int n = 32;
    for (int versuch = 0; versuch < 4; ++versuch) {
        gruppen.resize(static_cast<size_t>(n));
        int platz = n;
        if (::getgrouplist(k.name.constData(), k.gruppe, gruppen.data(), &platz) >= 0) {
            gruppen.resize(static_cast<size_t>(platz));
            return gruppen;
        }
        n = std::max(platz, n * 2);
    }
    return {k.gruppe};
}

std::optional<Benutzerdatenbank::Gruppe> gruppeNachNummer(gid_t gid)
{
    if (const auto& f = datenbankSeam().gruppe)
        return f(gid);
    std::vector<char> puffer = namenspuffer();
    for (;;) {
        struct group gr {};
        struct group* g = nullptr;
        const int r = ::getgrgid_r(gid, &gr, puffer.data(), puffer.size(), &g);
        if (r == ERANGE && puffer.size() < kGroessterGruppenpuffer) {
            puffer.resize(puffer.size() * 2);
            continue;
        }
        if (r != 0 || !g)
            return std::nullopt;
        Benutzerdatenbank::Gruppe aus;
        aus.name = QByteArray(g->gr_name);
        for (char** m = g->gr_mem; m && *m; ++m)
            aus.mitglieder.emplace_back(*m);
        return aus;
    }
}

Jemand mitGruppen(const Konto& k)
{
    Jemand j;
    j.uid = k.uid;
    j.gruppen = gruppenVon(k);
    return j;
}

// A user with the groups the group database gives him (those he gets when he logs in);
// bekannt false where the system knows no such user (he is then judged as in no group).
Jemand benutzerAusDatenbank(uid_t uid, bool& bekannt)
{
    const std::optional<Konto> k = kontoNachNummer(uid);
    bekannt = k.has_value();
    if (!bekannt) {
        Jemand j;
        j.uid = uid;
        return j;
    }
    return mitGruppen(*k);
}

// A user as a save's writer judges him: this thread's own user as the kernel sees it, anyone else
// by the group database.
Jemand benutzer(uid_t uid, bool& bekannt)
{
    Jemand selbst = dieserFaden();
    if (selbst.uid == uid) {
        bekannt = true;
        return selbst;
    }
    return benutzerAusDatenbank(uid, bekannt);
}

// "Benutzer <name>" or "Gruppe <name>"; the number where the system knows no name.
QString zugriffsName(bool gruppe, id_t id)
{
    QByteArray name;
    if (gruppe) {
        if (const auto g = gruppeNachNummer(id))
            name = g->name;
    } else if (const auto k = kontoNachNummer(id)) {
        name = k->name;
    }
    return (gruppe ? QStringLiteral("Gruppe ") : QStringLiteral("Benutzer ")) +
           (name.isEmpty() ? QString::number(id) : QString::fromLocal8Bit(name));
}

Jemand inGruppen(std::vector<gid_t> gruppen)
{
    Jemand j;
    j.gruppen = std::move(gruppen);
    return j;
}

// The most the new group's line may give: no member of the new group may gain by it. A member
// who is in no group with a line had the others' rights (or, where the new group has a named
// line, that line's); a member who is also in a group with a line had that group's.
int grenzeDerNeuenGruppe(const Rechteliste& alt, gid_t neu)
{
    int grenze = rechteVon(alt, inGruppen({neu}));
    for (const gid_t g : alt.gruppenMitZeile())
        if (g != neu)
            grenze &= rechteVon(alt, inGruppen({neu, g}));
    return grenze;
}

// The mask of a list whose named and group lines all hold nothing. An empty mask the kernel
// takes for no list at all: the permission bits decide, the group's bits being 0, and they give
// a named user shut out and the members of a named group shut out the others' rights. Any right
// in the mask keeps the kernel reading the list, and through lines that hold nothing it lets
// nothing pass; execute is the one that gives no read or write either where the group's bits
// are all that is read (a copy without lists).
constexpr int kKeinRecht = 1;

// The list of the new file where the saver could not keep its owner or group (uid, gid: what it
// has): every old right stays as it was in effect. The named lines and the owning group's are cut
// to what the old mask let through, the old owner and group get named lines with their rights
// (none included), the new owner the rights it had itself (where the owner changes, the caller
// gives him what a new file of his would: alsSeineNeueDatei), the new group no more than any of
// its members had, and the mask lets through what the lines then hold, never nothing (kKeinRecht).
Rechteliste mitNeuemBesitz(const Rechteliste& alt, uid_t uid, gid_t gid)
{
    Rechteliste neu = alt;
    neu.besitzer = uid;
    neu.gruppe = gid;
    if (uid == alt.besitzer && gid == alt.gruppe)
        return neu;
    const int maske = alt.maske();
    for (Rechtezeile& z : neu.zeilen)
        if (z.art == ACL_USER || z.art == ACL_GROUP || z.art == ACL_GROUP_OBJ)
            z.rechte &= maske;
    if (uid != alt.besitzer) {
        bool bekannt = false;
        neu.setze(ACL_USER_OBJ, kOhneId, rechteVon(alt, benutzer(uid, bekannt)));
        neu.setze(ACL_USER, alt.besitzer, alt.wert(ACL_USER_OBJ));
    }
    if (gid != alt.gruppe) {
        neu.setze(ACL_GROUP, alt.gruppe, neu.wert(ACL_GROUP, alt.gruppe) | neu.wert(ACL_GROUP_OBJ));
        neu.setze(ACL_GROUP_OBJ, kOhneId, grenzeDerNeuenGruppe(alt, gid));
    }
    int gruppenklasse = 0;
    for (const Rechtezeile& z : neu.zeilen)
        if (z.art == ACL_USER || z.art == ACL_GROUP || z.art == ACL_GROUP_OBJ)
            gruppenklasse |= z.rechte;
    if (neu.hatBenannte() || neu.hatMaske())
        neu.setze(ACL_MASK, kOhneId, gruppenklasse != 0 || !neu.hatBenannte() ? gruppenklasse : kKeinRecht);
    return neu;
}

// The owner's line of a file that was not the saver's own and becomes his: what a new file of his
// in that folder gives its owner (frisch), whatever the old file gave him. The content is his own
// to read and write: another user's own 0600 file put at the name, or swapped in while the save
// ran, left the new file `user::---`, its saver shut out of what he had just saved. Nobody else
// gains by it: the owner's line speaks for the owner alone.
void alsSeineNeueDatei(Rechteliste& l, const Rechteliste& frisch)
{
    l.setze(ACL_USER_OBJ, kOhneId, frisch.wert(ACL_USER_OBJ));
}

// The nearest permission bits of a file that can hold no list (owner uid, group gid), giving no one
// more than the old list did: the owner the rights it had, the group no more than any member
// had, the others no more than anyone who now counts among them had. A user with a line of his own
// counts with the group where the group database puts him into it, else with the others; where it
// does not know him, with both.
Rechteliste naechsteBits(const Rechteliste& alt, uid_t uid, gid_t gid)
{
    bool bekannt = false;
    const int besitzer = rechteVon(alt, benutzer(uid, bekannt));
    int gruppe = grenzeDerNeuenGruppe(alt, gid);
    int andere = alt.wert(ACL_OTHER);
    for (const gid_t g : alt.gruppenMitZeile())
        if (g != gid)
            andere &= rechteVon(alt, inGruppen({g}));
    for (const uid_t u : alt.benutzerMitZeile()) {
        if (u == uid)
            continue;
        const Jemand j = benutzer(u, bekannt);
        const int hatte = rechteVon(alt, j);
        if (!bekannt || j.in(gid))
            gruppe &= hatte;
        if (!bekannt || !j.in(gid))
            andere &= hatte;
    }
    return ausModus(static_cast<mode_t>(besitzer << 6 | gruppe << 3 | andere), uid, gid);
}

// The rights a user has by a list (no owner of it): by his own line, or where every group he may
// be in gives him the same; only else is the group database asked, and where it does not know him
// he gets the least any of those groups would give him.
int rechteDesBenutzers(const Rechteliste& l, uid_t uid)
{
    int wenigstens = rechteVon(l, Jemand{uid, {}});
    int hoechstens = wenigstens;
    for (const gid_t g : l.gruppenMitZeile()) {
        const int r = rechteVon(l, Jemand{uid, {g}});
        wenigstens &= r;
        hoechstens |= r;
    }
    if (wenigstens == hoechstens)
        return wenigstens;
    bool bekannt = false;
    const Jemand j = benutzer(uid, bekannt);
    return bekannt ? rechteVon(l, j) : wenigstens;
}

// The list of a file that gives nobody more than either of two lists of the same owner and group
// does: the owner what both give him; a named user of either what both give him
// (rechteDesBenutzers); a group of either, the owning one too, no more than the least any member
// of it has by either list, whatever other groups he is in (grenzeDerNeuenGruppe: a group's line
// is joined with his other groups' lines); the others what both give them. The mask lets through
// what the lines hold, never nothing (kKeinRecht).
Rechteliste schnitt(const Rechteliste& a, const Rechteliste& b)
{
    Rechteliste s;
    s.besitzer = a.besitzer;
    s.gruppe = a.gruppe;
    s.setze(ACL_USER_OBJ, kOhneId, a.wert(ACL_USER_OBJ) & b.wert(ACL_USER_OBJ));
    std::vector<id_t> benannt, gruppen;
    for (const Rechteliste* l : {&a, &b})
        for (const Rechtezeile& z : l->zeilen) {
            std::vector<id_t>& ids = z.art == ACL_USER ? benannt : gruppen;
            if ((z.art == ACL_USER || z.art == ACL_GROUP) && !enthaelt(ids, z.id))
                ids.push_back(z.id);
        }
    for (const id_t u : benannt)
        s.setze(ACL_USER, u, rechteDesBenutzers(a, u) & rechteDesBenutzers(b, u));
    s.setze(ACL_GROUP_OBJ, kOhneId, grenzeDerNeuenGruppe(a, s.gruppe) & grenzeDerNeuenGruppe(b, s.gruppe));
    for (const id_t g : gruppen)
        s.setze(ACL_GROUP, g, grenzeDerNeuenGruppe(a, g) & grenzeDerNeuenGruppe(b, g));
    s.setze(ACL_OTHER, kOhneId, a.wert(ACL_OTHER) & b.wert(ACL_OTHER));
    if (s.hatBenannte()) {
        int gruppenklasse = 0;
        for (const Rechtezeile& z : s.zeilen)
            if (z.art == ACL_USER || z.art == ACL_GROUP || z.art == ACL_GROUP_OBJ)
                gruppenklasse |= z.rechte;
        s.setze(ACL_MASK, kOhneId, gruppenklasse != 0 ? gruppenklasse : kKeinRecht);
    }
    return s;
}

// The most members of groups judged one by one for a report: each costs lookups in the user and
// group database, so a group that lists more than this (or than is left of it) is judged by what
// its lines allow.
constexpr size_t kHoechstensGeprueft = 32;

// The members of a group that can be judged one by one: those it lists, or, where it lists nobody
// and bears the name of a user whose primary group it is (a user's own group, as Debian makes one
// for every user), that user, then its only member. Users whose primary group it is are found no
// other way (only a walk through every user would find them): a group that is not a user's own
// may have such members unseen. zuViele: it lists more than rest; rest counts down.
struct Mitglieder {
    QByteArray name;
    std::vector<Konto> bekannt;
    bool einziger = false;   // bekannt holds its only member
    bool zuViele = false;
};

Mitglieder mitgliederVon(gid_t g, size_t& rest)
{
    Mitglieder m;
    const auto gruppe = gruppeNachNummer(g);
    if (!gruppe)
        return m;
    m.name = gruppe->name;
    if (gruppe->mitglieder.empty()) {
        if (const auto k = kontoNachName(gruppe->name); k && k->gruppe == g) {
            m.bekannt.push_back(*k);
            m.einziger = true;
        }
        return m;
    }
    if (gruppe->mitglieder.size() > rest) {
        m.zuViele = true;
        return m;
    }
    rest -= gruppe->mitglieder.size();
    for (const QByteArray& name : gruppe->mitglieder)
        if (const auto k = kontoNachName(name))
            m.bekannt.push_back(*k);
    return m;
}

// Whether a member of group g, in whatever other groups of gruppen he is, may lose a right from
// alt to neu, for a group whose members are not judged one by one. For each right: he keeps it
// where g's line gives it after; else the groups that do not give it after may all be his too,
// and he loses it where one of them gave it before (those of them with a line after keep him from
// the others' line), or where before he was one of the others and they had it.
bool kannVerlieren(const Rechteliste& alt, const Rechteliste& neu, gid_t g, const std::vector<gid_t>& gruppen)
{
    const std::vector<gid_t> vorher = alt.gruppenMitZeile(), nachher = neu.gruppenMitZeile();
    for (const int recht : {4, 2}) {
        const auto gabVorher = [&](gid_t x) { return enthaelt(vorher, x) && (rechteVon(alt, inGruppen({x})) & recht); };
        const auto gibtNachher = [&](gid_t x) { return enthaelt(nachher, x) && (rechteVon(neu, inGruppen({x})) & recht); };
        if (gibtNachher(g))
            continue;
        std::vector<gid_t> seine{g};
        for (const gid_t x : gruppen)
            if (x != g && !gibtNachher(x))
                seine.push_back(x);
        // Without it after: through his groups' lines, or as one of the others.
        const auto ohneNachher = [&](const std::vector<gid_t>& s) {
            return std::any_of(s.begin(), s.end(), [&](gid_t x) { return enthaelt(nachher, x); }) ||
                   !(neu.wert(ACL_OTHER) & recht);
        };
        if (std::any_of(seine.begin(), seine.end(), gabVorher) && ohneNachher(seine))
            return true;
        if (!enthaelt(vorher, g) && (alt.wert(ACL_OTHER) & recht)) {
            std::vector<gid_t> ohneZeileVorher;
            for (const gid_t x : seine)
                if (!enthaelt(vorher, x))
                    ohneZeileVorher.push_back(x);
            if (ohneNachher(ohneZeileVorher))
                return true;
        }
    }
    return false;
}

// Who could open the file before (alt) for reading or for writing and cannot after (neu), judged
// as the kernel judges an open (the owner's line, a named user's, else every line of his groups
// together, else the others'), the one who saves never named:
// - a user with a line of his own before or after, with his groups ("Benutzer <name>");
// - a group with a line before or after ("Gruppe <name>"), where a member of it who is in no other
//   group with a line loses, and its members may include such a one: a user's own group (see
//   Mitglieder) is looked at through its only member. Its listed members who keep a way in are
//   named as exceptions ("Gruppe <name> (außer Benutzer <name>, ...)"); a group that lists more
//   than can be judged one by one is named where any of its members may lose (kannVerlieren);
// - a member the groups list, judged with all his groups, who loses where no group named holds
//   him ("Benutzer <name>": in two groups, each of which alone kept its right);
// - everybody else ("alle übrigen Benutzer").
// The database is asked about the users with a line, each group with a line and the members the
// groups list (kHoechstensGeprueft together), never for the list of all users.
QStringList verloreneZugriffe(const Rechteliste& alt, const Rechteliste& neu)
{
    const uid_t selbst = dieserFaden().uid;
    const auto verliert = [&](const Jemand& j) { return (rechteVon(alt, j) & ~rechteVon(neu, j) & 6) != 0; };
    std::vector<uid_t> mitZeile = alt.benutzerMitZeile();
    for (const uid_t u : neu.benutzerMitZeile())
        if (!enthaelt(mitZeile, u))
            mitZeile.push_back(u);
    const auto hatZeile = [&](uid_t u) { return enthaelt(mitZeile, u); };
    const auto ungenannt = [&](uid_t u) { return u == selbst || u == neu.besitzer; };

    QStringList einzelne;
    for (const uid_t u : mitZeile) {
        bool bekannt = false;
        if (!ungenannt(u) && verliert(benutzer(u, bekannt)))
            einzelne << zugriffsName(false, u);
    }

    // The groups with a line: the new group first, then the old file's.
    std::vector<gid_t> gruppen{neu.gruppe};
    for (const std::vector<gid_t>& liste : {alt.gruppenMitZeile(), neu.gruppenMitZeile()})
        for (const gid_t g : liste)
            if (!enthaelt(gruppen, g))
                gruppen.push_back(g);
    // The members the groups list, each judged once with all his groups.
    struct Mitglied {
        Jemand als;
        QByteArray name;
        bool verliert = false;
    };
    std::vector<Mitglied> mitglieder;
    const auto mitglied = [&](const Konto& k) -> Mitglied& {
        for (Mitglied& m : mitglieder)
            if (m.als.uid == k.uid)
                return m;
        Mitglied m{mitGruppen(k), k.name};
        m.verliert = verliert(m.als);
        mitglieder.push_back(std::move(m));
        return mitglieder.back();
    };
    QStringList genannteGruppen;
    std::vector<gid_t> genannt;
    size_t rest = kHoechstensGeprueft;
    for (const gid_t g : gruppen) {
        const Mitglieder m = mitgliederVon(g, rest);
        const bool nennen = m.zuViele ? kannVerlieren(alt, neu, g, gruppen) : !m.einziger && verliert(inGruppen({g}));
        QStringList ausser;
        for (const Konto& k : m.bekannt) {
            if (ungenannt(k.uid))
                continue;
            const Mitglied& j = mitglied(k);
            if (nennen && !j.verliert)
                ausser << QStringLiteral("Benutzer ") + QString::fromLocal8Bit(k.name);
        }
        if (!nennen)
            continue;
        genannt.push_back(g);
        QString name = QStringLiteral("Gruppe ") + (m.name.isEmpty() ? QString::number(g) : QString::fromLocal8Bit(m.name));
        if (!ausser.isEmpty())
            name += QStringLiteral(" (außer ") + ausser.join(QStringLiteral(", ")) + QLatin1Char(')');
        genannteGruppen << name;
    }
    for (const Mitglied& m : mitglieder) {
        const bool gehalten = std::any_of(genannt.begin(), genannt.end(), [&](gid_t g) { return m.als.in(g); });
        if (m.verliert && !gehalten && !hatZeile(m.als.uid))
            einzelne << QStringLiteral("Benutzer ") + QString::fromLocal8Bit(m.name);
    }
    QStringList namen = einzelne + genannteGruppen;
    if (verliert(Jemand{}))
        namen << QStringLiteral("alle übrigen Benutzer");
    return namen;
}

// Who could open the file for reading or for writing with the list neu who could not with alt,
// judged as the kernel judges an open (a list whose mask is empty not read at all), the one who
// saves never named. A user with a line of his own before or after: one with a line in both lists,
// whichever of the two owning groups he is in (the only groups that count for him); else against
// the least he may have had, or the most he may have. Where he may have gained, the group database
// decides where it knows him, as it did where the nearest bits were made (naechsteBits), so that
// only such users are looked up. Anybody else may be in any group: whoever a group's line reaches
// after, against the least a member of it had before, and the others. Named as verloreneZugriffe
// names them; empty: nobody gains.
QStringList gewinner(const Rechteliste& alt, const Rechteliste& neu)
{
    QStringList wer;
    const auto dazu = [&wer](const QString& name) {
        if (!wer.contains(name))
            wer << name;
    };
    const auto gewinnt = [](int nachher, int vorher) { return (nachher & ~vorher & 6) != 0; };
    const std::vector<gid_t> alteGruppen = alt.gruppenMitZeile();
    const std::vector<gid_t> neueGruppen = neu.gruppenMitZeile();
    // The least anyone judged by his groups had before: the others' line or a group's.
    int wenigste = alt.wert(ACL_OTHER);
    for (const gid_t g : alteGruppen)
        wenigste &= rechteVon(alt, inGruppen({g}));
    // The most anyone without a line of his own has now: through a group with a line, or as one
    // of the others.
    int hoechstens = neu.wert(ACL_OTHER);
    for (const gid_t g : neueGruppen)
        hoechstens |= rechteVon(neu, inGruppen({g}));

    const std::vector<uid_t> alteBenutzer = alt.benutzerMitZeile(), neueBenutzer = neu.benutzerMitZeile();
    std::vector<uid_t> mitZeile = neueBenutzer;
    for (const uid_t u : alteBenutzer)
        if (!enthaelt(mitZeile, u))
            mitZeile.push_back(u);
    // The saver is not judged: the new file is his (or root's, who opens any file anyway), and
    // one that was not his own gives him what a new file of his would.
    const uid_t selbst = dieserFaden().uid;
    for (const uid_t u : mitZeile) {
        if (u == selbst)
            continue;
        const auto als = [u](std::vector<gid_t> gruppen) { return Jemand{u, std::move(gruppen)}; };
        bool kann = false;
        if (enthaelt(alteBenutzer, u) && enthaelt(neueBenutzer, u)) {
            for (const std::vector<gid_t>& gruppen :
                 {std::vector<gid_t>{}, {alt.gruppe}, {neu.gruppe}, {alt.gruppe, neu.gruppe}})
                kann = kann || gewinnt(rechteVon(neu, als(gruppen)), rechteVon(alt, als(gruppen)));
        } else if (enthaelt(neueBenutzer, u)) {
            kann = gewinnt(rechteVon(neu, als({})), wenigste);
        } else {
            kann = gewinnt(hoechstens, rechteVon(alt, als({})) & rechteVon(alt, als({alt.gruppe})));
        }
        if (kann) {
            bool bekannt = false;
            const Jemand j = benutzerAusDatenbank(u, bekannt);
            if (bekannt)
                kann = gewinnt(rechteVon(neu, j), rechteVon(alt, j));
        }
        if (kann)
            dazu(zugriffsName(false, u));
    }
    for (const gid_t g : neueGruppen)
        if (gewinnt(rechteVon(neu, inGruppen({g})), enthaelt(alteGruppen, g) ? rechteVon(alt, inGruppen({g})) : wenigste))
            dazu(zugriffsName(true, g));
    int andere = alt.wert(ACL_OTHER);
    for (const gid_t g : alteGruppen)
        if (!enthaelt(neueGruppen, g))
            andere &= rechteVon(alt, inGruppen({g}));
    if (gewinnt(neu.wert(ACL_OTHER), andere))
        dazu(QStringLiteral("alle übrigen Benutzer"));
    return wer;
}

bool nurModus(const Rechteliste& l) { return !l.hatBenannte() && !l.hatMaske(); }

mode_t modusVon(const Rechteliste& l)
{
    return static_cast<mode_t>(l.wert(ACL_USER_OBJ) << 6 | (l.hatMaske() ? l.wert(ACL_MASK) : l.wert(ACL_GROUP_OBJ)) << 3 |
                               l.wert(ACL_OTHER));
}

// "This file system keeps no access lists": the one refusal answered with permission bits alone.
bool keineListen(int e) { return e == EOPNOTSUPP || e == ENOTSUP || e == ENOSYS; }

// The mask this process takes from the permissions of every new file, as the kernel tells it:
// umask(2) would have to change it to read it, under a save on another thread. Where it cannot be
// read, the strictest (nobody but the owner).
mode_t dieUmask()
{
    constexpr mode_t kStrengste = 077;
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return kStrengste;
    QByteArray text;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n > 0)
            text.append(puffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fd);
    const qsizetype stelle = text.indexOf("\nUmask:");
    if (stelle < 0)
        return kStrengste;
    const qsizetype ende = text.indexOf('\n', stelle + 1);
    bool ok = false;
    const uint maske = text.mid(stelle + 7, ende < 0 ? -1 : ende - stelle - 7).trimmed().toUInt(&ok, 8);
    return ok ? static_cast<mode_t>(maske & 0777) : kStrengste;
}

// The rights a new file of this user's gets in the folder held by ordner, made as the writers make
// one (0666): the folder's default list, its owner's, mask's (or where it has none, group's) and
// others' lines cut to those bits as the kernel cuts them; where the folder has none, 0666 less
// the umask. Owner uid, group gid (the group a new file takes in that folder). A default list that
// cannot be read gives the owner alone his rights.
Rechteliste neueDateiIn(int ordner, uid_t uid, gid_t gid)
{
    errno = 0;
    const AclListe vorgabe(::acl_get_file(procPfad(ordner).constData(), ACL_TYPE_DEFAULT));
    if (!vorgabe && !keineListen(errno))
        return ausModus(0600, uid, gid);
    Rechteliste l;
    if (vorgabe && ::acl_entries(vorgabe.get()) > 0) {
        if (!liesListe(vorgabe.get(), l))
            return ausModus(0600, uid, gid);
        const acl_tag_t gruppenklasse = l.hatMaske() ? ACL_MASK : ACL_GROUP_OBJ;
        for (Rechtezeile& z : l.zeilen)
            if (z.art == ACL_USER_OBJ || z.art == gruppenklasse || z.art == ACL_OTHER)
                z.rechte &= 6;
        l.besitzer = uid;
        l.gruppe = gid;
        return l;
    }
    return ausModus(0666 & ~dieUmask(), uid, gid);
}

// Sets the access list of the new file (fd); the seam is asked first for every list set. 0 or
// the errno.
int setzeListe(int fd, const QString& datei, const AclListe& liste)
{
    if (listenFehlerSeam())
        if (const int e = listenFehlerSeam()(datei))
            return e;
    if (!liste)
        return errno ? errno : ENOMEM;
    return ::acl_set_fd(fd, liste.get()) == 0 ? 0 : errno;
}

// What happened to the list of a file that lost access: a list too long for the file system is
// told as such, any other refusal with the system's reason.
QString listenGrund(int e)
{
    if (keineListen(e))
        return QStringLiteral("das Dateisystem kennt keine Zugriffslisten");
    if (e == E2BIG)
        return QStringLiteral("die Zugriffsliste ist für dieses Dateisystem zu lang");
    return QStringLiteral("das System nahm die Zugriffsliste nicht an: ") + systemFehlerText(e);
}

// A save refused for the rights of the new file (folge: "die neue Datei hätte ..."), after why it
// did not get the old file's rights as they were: the list the file system did not take (e), or,
// where it took the list, the owner and the group the user could not set.
QString ablehnung(int e, bool besitzer, bool gruppe, const QString& folge)
{
    QString warum;
    if (e != 0)
        warum = QStringLiteral("Die Zugriffsliste ließ sich nicht setzen (") +
                (e == E2BIG ? QStringLiteral("sie ist für dieses Dateisystem zu lang") : systemFehlerText(e)) +
                QLatin1Char(')');
    else if (besitzer)
        warum = QStringLiteral("Besitzer und Gruppe ließen sich nicht übertragen");
    else if (gruppe)
        warum = QStringLiteral("Die Gruppe ließ sich nicht übertragen");
    if (warum.isEmpty())
        return folge.left(1).toUpper() + folge.mid(1);
    return warum + QStringLiteral(", und ") + folge;
}

// The rights the new file (fd) holds now, as the kernel reads them: its list, or where its file
// system keeps none, its permission bits; with its owner and group. 0 or the errno.
int rechteDerDatei(int fd, Rechteliste& gilt)
{
    struct stat jetzt {};
    if (::fstat(fd, &jetzt) != 0)
        return errno;
    gilt = Rechteliste{};
    errno = 0;
    const AclListe liste(::acl_get_fd(fd));
    if (!liste && keineListen(errno))
        gilt = ausModus(jetzt.st_mode, jetzt.st_uid, jetzt.st_gid);
    else if (!liste || !liesListe(liste.get(), gilt))
        return errno ? errno : EIO;
    gilt.besitzer = jetzt.st_uid;
    gilt.gruppe = jetzt.st_gid;
    return 0;
}

// The room a list has beside its file: a file system of the ext kind keeps a file's attributes
// in one block, with a header and the attributes' names (and other attributes: a security label).
constexpr size_t kPlatzNebenDerListe = 256;

// Whether a list the file system refused with ENOSPC (its answer to a list too long for it, and
// to a full disk) is too long: one no longer than the old file's own list (held by the same file
// system) fits, and so does one that fills no block of it; else the disk is full.
bool zuLang(int fd, const Rechteliste& liste, const Rechteliste& alt)
{
    if (liste.zeilen.size() <= alt.zeilen.size())
        return false;
    struct statvfs fs {};
    if (::fstatvfs(fd, &fs) != 0 || fs.f_bsize == 0)
        return false;
    // As the kernel stores it: a header of four bytes, eight for each line.
    return 4 + 8 * liste.zeilen.size() + kPlatzNebenDerListe > fs.f_bsize;
}

// Whether a line of a list gives read.
bool liestZeile(acl_entry_t zeile) { return (aclRechte(zeile) & 4) != 0; }

// What the rights of a file or a folder give for one right (4 read, 1 search): to its owner, to
// every line of its group class together (its group and every named line, each through the mask:
// a member of that group or a user named there, with no other line, gets nothing where his line
// lacks it, whatever the others have) and to the others. liste is its access list, null where the
// file system keeps none (then its permission bits alone).
struct Klassenrecht {
    bool besitzer = false;
    bool klasse = false;
    bool andere = false;
};
Klassenrecht klassenrechtVon(acl_t liste, mode_t modus, int recht)
{
    Klassenrecht k;
    k.besitzer = ((modus >> 6) & recht) != 0;
    k.klasse = ((modus >> 3) & recht) != 0;   // with a list: its mask
    k.andere = (modus & recht) != 0;
    if (!liste)
        return k;
    acl_entry_t e = nullptr;
    for (int w = ::acl_get_entry(liste, ACL_FIRST_ENTRY, &e); w == 1; w = ::acl_get_entry(liste, ACL_NEXT_ENTRY, &e)) {
        acl_tag_t art = ACL_UNDEFINED_TAG;
        if (::acl_get_tag_type(e, &art) != 0)
            return {};
        const bool gibt = (aclRechte(e) & recht) != 0;
        if (art == ACL_USER_OBJ)
            k.besitzer = gibt;
        else if (art == ACL_OTHER)
            k.andere = gibt;
        else
            k.klasse = k.klasse && gibt;   // the mask, the group's line and the named lines
    }
    return k;
}

// The access list of what fd holds (a descriptor opened to read, or with O_PATH through its own
// /proc path, never a name looked up again): true with liste null where the file system keeps
// none; false where it cannot be read.
bool listeVon(int fd, bool nurPfad, AclListe& liste)
{
    errno = 0;
    liste.reset(nurPfad ? ::acl_get_file(procPfad(fd).constData(), ACL_TYPE_ACCESS) : ::acl_get_fd(fd));
    return liste || keineListen(errno);
}

// Narrows g to those who may search every folder on the way to the file: the folder held by
// ordner (the real one the file was opened from) and every folder above it up to the root, each
// reached through ".." from the one below, never by a name. A user who cannot search one of them
// could not open the file, whatever its own rights say. Everyone keeps read only where every
// folder lets everyone search; the file's group only where every folder lets all of that group
// search: its owner and every line of its group class, and the others too where the folder's
// group is another (a member of that group may be in no other). A folder that cannot be looked
// at, or whose list cannot be read, lets nobody keep anything.
void begrenzeDurchWeg(int ordner, Lesegrenze& g)
{
    Wegstelle hier(::fcntl(ordner, F_DUPFD_CLOEXEC, 0));
    struct stat st {};
    if (hier.fd() < 0 || ::fstat(hier.fd(), &st) != 0) {
        g.alle = g.gruppeLiest = false;
        return;
    }
    while (g.alle || g.gruppeLiest) {
        AclListe liste;
        if (!listeVon(hier.fd(), true, liste)) {
            g.alle = g.gruppeLiest = false;
            return;
        }
        const Klassenrecht k = klassenrechtVon(liste.get(), st.st_mode, 1);
        const bool gruppeSucht = k.besitzer && k.klasse && (k.andere || st.st_gid == g.gruppe);
        g.alle = g.alle && k.besitzer && k.klasse && k.andere;
        g.gruppeLiest = g.gruppeLiest && gruppeSucht;
        Wegstelle oben(::openat(hier.fd(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat o {};
        if (oben.fd() < 0 || ::fstat(oben.fd(), &o) != 0) {
            g.alle = g.gruppeLiest = false;
            return;
        }
        if (o.st_dev == st.st_dev && o.st_ino == st.st_ino)
            return;   // the root: its ".." is itself
        hier = std::move(oben);
        st = o;
    }
}

} // namespace

Lesegrenze lesegrenzeVon(int fd, const struct stat& st, int ordner)
{
    Lesegrenze g;
    g.gruppe = st.st_gid;
    AclListe liste;
    if (!listeVon(fd, false, liste))
        return g;   // nobody but the owner
    const Klassenrecht k = klassenrechtVon(liste.get(), st.st_mode, 4);
    g.gruppeLiest = k.klasse;
    g.alle = k.besitzer && k.andere && k.klasse;
    begrenzeDurchWeg(ordner, g);
    return g;
}

Lesegrenze engereLesegrenze(const Lesegrenze& a, const Lesegrenze& b)
{
    if (a.alle)
        return b;
    if (b.alle)
        return a;
    Lesegrenze g = a;
    g.gruppeLiest = a.gruppeLiest && b.gruppeLiest && a.gruppe == b.gruppe;
    return g;
}

int begrenzeLesen(int kopie, const Lesegrenze& g)
{
    if (g.alle)
        return 0;
    struct stat st {};
    if (::fstat(kopie, &st) != 0)
        return errno;
    const bool gruppeBleibt = g.gruppeLiest && st.st_gid == g.gruppe;
    const AclListe liste(::acl_get_fd(kopie));
    if (liste) {
        bool geaendert = false;
        bool klasseLiest = false;   // a line the mask reads for still reads
        acl_entry_t maske = nullptr;
        acl_entry_t e = nullptr;
        for (int w = ::acl_get_entry(liste.get(), ACL_FIRST_ENTRY, &e); w == 1;
             w = ::acl_get_entry(liste.get(), ACL_NEXT_ENTRY, &e)) {
            acl_tag_t art = ACL_UNDEFINED_TAG;
            ::acl_get_tag_type(e, &art);
            if (art == ACL_USER_OBJ)
                continue;
            if (art == ACL_MASK) {
                maske = e;
                continue;
            }
            if (!liestZeile(e))
                continue;
            if (art == ACL_GROUP_OBJ && gruppeBleibt) {
                klasseLiest = true;
                continue;
            }
            acl_permset_t r = nullptr;
            if (::acl_get_permset(e, &r) != 0 || ::acl_delete_perm(r, ACL_READ) != 0 || ::acl_set_permset(e, r) != 0)
                return errno;
            geaendert = true;
        }
        if (maske && !klasseLiest && liestZeile(maske)) {
            acl_permset_t r = nullptr;
            if (::acl_get_permset(maske, &r) != 0 || ::acl_delete_perm(r, ACL_READ) != 0)
                return errno;
            if (::acl_get_perm(r, ACL_WRITE) != 1 && ::acl_get_perm(r, ACL_EXECUTE) != 1)
                ::acl_add_perm(r, ACL_EXECUTE);
            if (::acl_set_permset(maske, r) != 0)
                return errno;
            geaendert = true;
        }
        if (!geaendert || ::acl_set_fd(kopie, liste.get()) == 0)
            return 0;
        if (!keineListen(errno))
            return errno;
    }
    // A file system without access lists: the bits alone.
    const mode_t bits = (st.st_mode & 07777) & ~(S_IROTH | (gruppeBleibt ? 0 : S_IRGRP));
    return bits == (st.st_mode & 07777) || ::fchmod(kopie, bits) == 0 ? 0 : errno;
}

void setZugriffslistenFehler(std::function<int(const QString& datei)> fehler)
{
    listenFehlerSeam() = std::move(fehler);
}

void setBenutzerdatenbank(Benutzerdatenbank datenbank)
{
    datenbankSeam() = std::move(datenbank);
}

int uebertrageRechte(int fd, int ordner, int altEintrag, const QString& datei, const struct stat& alt,
                     QStringList& verloren, QString& grund)
{
    struct stat neu {};
    if (::fstat(fd, &neu) != 0)
        return errno;
    // The group a new file takes in this folder (the user's, or the folder's where it hands its
    // own down), before the new file is given the old one's.
    const gid_t gruppeNeuerDateien = neu.st_gid;
    // The owner only root may give away; the group (on a shared data folder it says who else
    // may write) the owner may set to one of the user's groups.
    if (neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid) {
        if (neu.st_uid == alt.st_uid || ::fchown(fd, alt.st_uid, alt.st_gid) != 0)
            if (neu.st_gid != alt.st_gid)
                (void)::fchown(fd, static_cast<uid_t>(-1), alt.st_gid);
        if (::fstat(fd, &neu) != 0)
            return errno;
    }
    // The list of the entry whose status alt is: read through its descriptor, never through its
    // name, where another user may have put his own file or link meanwhile, whose list would then
    // pass for the old file's. Where the file system keeps no list, libacl gives the list of the
    // permission bits.
    Rechteliste vorher;
    {
        // libacl reads a list by a path or from a descriptor opened to read; the entry is held
        // without being opened (O_PATH), so its own /proc path reaches that very entry.
        AclListe liste(::acl_get_file(procPfad(altEintrag).constData(), ACL_TYPE_ACCESS));
        if (!liste || !liesListe(liste.get(), vorher))
            vorher = ausModus(alt.st_mode, alt.st_uid, alt.st_gid);
        vorher.besitzer = alt.st_uid;
        vorher.gruppe = alt.st_gid;
    }
    const bool besitzerAnders = neu.st_uid != alt.st_uid, gruppeAnders = neu.st_gid != alt.st_gid;
    // A file that was not the user's own becomes his: whoever put it at the name chose its rights,
    // so they are carried no further than a new file of the user's in this folder would have them,
    // and the user himself gets what such a file gives its owner. (Root keeps another's file his
    // owner's, who may open it to anyone anyway.)
    std::optional<Rechteliste> frisch;
    if (besitzerAnders)
        frisch = neueDateiIn(ordner, neu.st_uid, gruppeNeuerDateien);
    const Rechteliste getragen = mitNeuemBesitz(vorher, neu.st_uid, neu.st_gid);
    Rechteliste danach = getragen;
    if (frisch) {
        danach = schnitt(getragen, mitNeuemBesitz(*frisch, neu.st_uid, neu.st_gid));
        alsSeineNeueDatei(danach, *frisch);
    }
    // The list is set even where it is only the permission bits: the new file was made in its
    // folder and took the folder's default list, which the bits alone would not replace.
    int e = setzeListe(fd, datei, alsAcl(danach));
    bool melden = besitzerAnders || gruppeAnders;   // whether a loss is told
    QString warum;                                  // what happened, told with a loss
    if (e == 0) {
        warum = besitzerAnders ? QStringLiteral("Besitzer und Gruppe ließen sich nicht übertragen")
                               : QStringLiteral("die Gruppe ließ sich nicht übertragen");
    } else {
        if (e == ENOSPC && zuLang(fd, danach, vorher))
            e = E2BIG;   // the file system's word for a list longer than it can hold
        const bool nurBits = nurModus(danach);
        Rechteliste bits = nurBits ? danach : naechsteBits(vorher, neu.st_uid, neu.st_gid);
        if (frisch && !nurBits) {
            bits = schnitt(bits, naechsteBits(*frisch, neu.st_uid, neu.st_gid));
            alsSeineNeueDatei(bits, *frisch);
        }
        warum = listenGrund(e);
        if (keineListen(e)) {
            // No list: where the bits say all the list said, they are set and nothing is lost (a
            // file system without lists hands no default list down either).
            if (::fchmod(fd, modusVon(bits)) != 0)
                return errno;
            melden = !nurBits;
        } else {
            // The file system keeps lists but refused this one. The list the new file took from
            // its folder goes first: the bits alone would open its mask over the folder's named
            // entries; where even that is refused, the bits are set over it.
            if (setzeListe(fd, datei, AclListe(::acl_from_mode(modusVon(bits)))) != 0 &&
                ::fchmod(fd, modusVon(bits)) != 0)
                return errno;
            melden = true;
        }
    }
    // The old list set as it was, owner and group kept: the new file is the twin of the entry
    // both were read from, and nobody can gain or lose (the common save, which needs no second
    // look).
    if (e == 0 && !besitzerAnders && !gruppeAnders)
        return 0;
    // Whatever other road, the file is judged as it stands, as the kernel will judge it: nobody
    // may gain by it, neither beyond the old file nor, where that was not the user's, beyond a new
    // file of his.
    Rechteliste gilt;
    if (const int l = rechteDerDatei(fd, gilt)) {
        grund = ablehnung(e, besitzerAnders, gruppeAnders, QStringLiteral("die Rechte der neuen Datei ließen sich nicht lesen"));
        return e != 0 ? e : l;
    }
    for (const Rechteliste* grenze : {&vorher, frisch ? &*frisch : nullptr}) {
        if (!grenze)
            continue;
        if (const QStringList wer = gewinner(*grenze, gilt); !wer.isEmpty()) {
            grund = ablehnung(e, besitzerAnders, gruppeAnders,
                              QStringLiteral("die neue Datei hätte ") + wer.join(QStringLiteral(", ")) +
                                  (grenze == &vorher ? QStringLiteral(" mehr Rechte gegeben als die alte")
                                                     : QStringLiteral(" mehr Rechte gegeben als eine neue Datei")));
            return e != 0 ? e : EPERM;
        }
    }
    if (melden) {
        verloren = verloreneZugriffe(vorher, gilt);
        // Where the list was taken and the bound took a right, that is why it went.
        if (!verloren.isEmpty() && e == 0 && frisch && !gewinner(danach, getragen).isEmpty())
            warum = QStringLiteral("die Datei gehörte einem anderen Benutzer, und die neue bekommt keine Rechte, "
                                   "die eine neue Datei nicht hätte");
        if (!verloren.isEmpty())
            grund = warum;
    }
    return 0;
}

int nurFuerBesitzer(int fd)
{
    const AclListe liste(::acl_from_mode(0600));
    if (liste && ::acl_set_fd(fd, liste.get()) == 0)
        return 0;
    return ::fchmod(fd, 0600) == 0 ? 0 : errno;
}

} // namespace platform
