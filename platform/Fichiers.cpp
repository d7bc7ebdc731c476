/*
 * Stores the game's data as fixed-length records with Windows-1252 texts, and handles the
 * file-system side of it. Enregistrement turns fields into bytes; FichierEnregistrements pads them
 * to a full record and hands them to a QFile or to EcritureRemplacante. Reading runs back through
 * LireFichier or the QFile into LecteurEnregistrement. A replacing write has to end in Valider,
 * which Fermer calls for record files; destroying the object earlier drops the temporary and keeps
 * the old file. The simulated failure point is one process-wide value shared by the replacing
 * writes.
 */
#include "platform/Fichiers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Plateforme {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the five it leaves undefined keep
// their Latin-1 value so that every byte reads back as it was written.
constexpr char16_t Ansi80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives the Windows-1252 byte of a UTF-16 unit, or -1. U+20AC stands at index 0 of the table, so
// it gives 0x80; U+0080 is not in the table and gives -1.
int OctetAnsi(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int k = 0; k < 32; ++k)
        if (Ansi80[k] == c) return 0x80 + k;
    return -1;
}

} // namespace

QByteArray VersAnsi(const QString& s) {
    QByteArray b;
    b.reserve(s.size());
    for (int k = 0; k < s.size(); ++k) {
        const QChar c = s[k];
        // A pair of surrogates is one character, one '?'.
        if (c.isHighSurrogate() && k + 1 < s.size() && s[k + 1].isLowSurrogate()) ++k;
        // For a surrogate pair `c` is still the high half, which has no byte, so the pair ends up
        // as '?'.
        const int o = OctetAnsi(c.unicode());
        b.append(static_cast<char>(o < 0 ? '?' : o));
    }
    return b;
}

QString DepuisAnsi(const QByteArray& b) {
    QString s;
    s.reserve(b.size());
    for (const char c : b) {
        // Plain char may be signed: without the cast, byte 0x80 would compare as negative and miss
        // the table.
        const auto o = static_cast<unsigned char>(c);
        s.append(QChar(o >= 0x80 && o < 0xA0 ? Ansi80[o - 0x80] : char16_t(o)));
    }
    return s;
}

// A surrogate pair comes back whole, as two UTF-16 units, so that the caller can display the
// character.
QString PremierCaractereNonAnsi(const QString& s) {
    for (int k = 0; k < s.size(); ++k) {
        if (OctetAnsi(s[k].unicode()) >= 0) continue;
        const bool paire = s[k].isHighSurrogate() && k + 1 < s.size() && s[k + 1].isLowSurrogate();
        return s.mid(k, paire ? 2 : 1);
    }
    return {};
}

bool EstAnsi(const QString& s) {
    return PremierCaractereNonAnsi(s).isEmpty();
}

namespace {

QByteArray Natif(const QString& chemin) {
    return QFile::encodeName(chemin);
}

// Regular file of at most `maximum` bytes, read whole; the open never waits
// on a FIFO and the read stops one byte past the maximum.
FichierLu LireDescripteur(int fd, qint64 maximum) {
    FichierLu r;
    // Set first, so that each early return below reports a failure.
    r.etat = Lecture::Illisible;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maximum) return r;
    QByteArray b;
    // The extra byte reveals growth after fstat: with a maximum of 100 and a file of 100 bytes the
    // buffer holds 101, and filling it means the file is now too long.
    b.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size, maximum)) + 1);
    qint64 lus = 0;
    while (lus < b.size()) {
        const ssize_t n = ::read(fd, b.data() + lus, static_cast<size_t>(b.size() - lus));
        // A signal arriving before any byte was read is no error; the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return r;
        if (n == 0) break;
        lus += n;
    }
    if (lus > maximum) return r; // grown past what the format allows
    b.resize(static_cast<qsizetype>(lus));
    r.etat = Lecture::Lue;
    r.octets = std::move(b);
    return r;
}

} // namespace

FichierLu LireFichier(const QString& chemin, qint64 tailleMaximale) {
    FichierLu r;
    // An empty path counts as Absente, the default state of FichierLu.
    if (chemin.isEmpty()) return r;
    const int fd = ::open(Natif(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing folder on the way (ENOTDIR: a plain file in its place) also means the file is
        // absent; other errors, such as a refused permission, mean it may exist but cannot be
        // read.
        r.etat = errno == ENOENT || errno == ENOTDIR ? Lecture::Absente : Lecture::Illisible;
        return r;
    }
    r = LireDescripteur(fd, tailleMaximale);
    ::close(fd);
    return r;
}

namespace {

// Bytes a replacing write may still put down before it fails on purpose; -1 means no failure is
// armed.
qint64& PanneRemplacement() {
    static qint64 n = -1;
    return n;
}

// ".<name>.~vorlia-<pid>-<six letters>" beside the file: hidden, so no file
// list shows it, and never mistaken for a file of the game.
constexpr QLatin1StringView MarqueTemporaire(".~vorlia-");

// Capture 1 is the process number, which SupprimerTemporairesRestants relies on:
// ".a.dat.~vorlia-4321-aB3xY9" gives "4321". Keep this pattern in step with NomTemporaire, or
// leftovers are no longer recognised.
const QRegularExpression& MotifTemporaire() {
    static const QRegularExpression m(QStringLiteral("^\\..+") +
                                      QRegularExpression::escape(MarqueTemporaire) +
                                      QStringLiteral("([0-9]+)-[A-Za-z0-9]{6}$"));
    return m;
}

// The name lies in the target's own folder because rename cannot cross file systems. The bound 62
// is the number of letters and digits in the table, without its closing zero.
QString NomTemporaire(const QString& cible) {
    static const char lettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffixe;
    for (int k = 0; k < 6; ++k)
        suffixe += QLatin1Char(lettres[QRandomGenerator::global()->bounded(62)]);
    const QFileInfo i(cible);
    return i.absolutePath() + QStringLiteral("/.") + i.fileName() + MarqueTemporaire +
           QString::number(::getpid()) + u'-' + suffixe;
}

// write may take only part of the bytes, so the loop moves on by what was taken. A result of 0
// counts as failure, as it could otherwise repeat for ever.
bool EcrireTout(int fd, const char* p, qint64 n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, static_cast<size_t>(n));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= k;
    }
    return true;
}

} // namespace

void SimulerPanneRemplacement(qint64 octets) {
    PanneRemplacement() = octets;
}

EcritureRemplacante::EcritureRemplacante(const QString& chemin) {
    // A link is followed, so the file it names is the one replaced and the
    // link stays.
    const QFileInfo i(chemin);
    const QString reel = i.canonicalFilePath();
    // canonicalFilePath is empty when nothing exists at the end of the path. A dangling link then
    // gives the file it points to, which will be created; any other path is a new file.
    cible_ = !reel.isEmpty() ? reel : i.isSymLink() ? i.symLinkTarget() : i.absoluteFilePath();
    struct stat ancien {};
    const bool existe = ::stat(Natif(cible_).constData(), &ancien) == 0;
    if (existe && !S_ISREG(ancien.st_mode))
        return; // never put a file in place of a folder or device
    // O_EXCL refuses a name already in use, and only that case is worth another random name; any
    // other error would come back each time.
    for (int essai = 0; essai < 8 && fd_ < 0; ++essai) {
        temporaire_ = NomTemporaire(cible_);
        fd_ = ::open(Natif(temporaire_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        // Without this, Abandonner would unlink a name this object did not create, possibly
        // another writer's file.
        temporaire_.clear();
        return;
    }
    // The new file takes over the permissions of the old one; otherwise it would get 0666 less the
    // umask. A failure here does not stop the write.
    if (existe) (void)::fchmod(fd_, ancien.st_mode & 07777);
}

EcritureRemplacante::~EcritureRemplacante() {
    Abandonner();
}

bool EcritureRemplacante::Ecrire(const QByteArray& octets) {
    if (fd_ < 0 || erreur_) return false;
    qint64& panne = PanneRemplacement();
    if (panne >= 0) {
        // As a crash or a full disk would: part of the bytes, then failure.
        const qint64 reste = std::max<qint64>(0, panne - ecrits_);
        if (reste < octets.size()) {
            // Disarmed as it strikes, so the next replacing write works normally.
            panne = -1;
            EcrireTout(fd_, octets.constData(), reste);
            erreur_ = true;
            return false;
        }
    }
    if (!EcrireTout(fd_, octets.constData(), octets.size())) {
        erreur_ = true;
        return false;
    }
    // Counts completed blocks only; EcrireA compares this total with the position of the next
    // record.
    ecrits_ += octets.size();
    return true;
}

// Can succeed once only: the descriptor is closed whatever the outcome, and a second call returns
// false.
bool EcritureRemplacante::Valider() {
    if (fd_ < 0) return false;
    // Space that was only promised (a full disk, a quota) shows here at the
    // latest; nothing replaces the old file before this succeeds.
    bool ok = !erreur_ && ::fsync(fd_) == 0;
    // close stands first in the condition so that it runs even after an error; it can itself
    // report a late write failure.
    ok = ::close(fd_) == 0 && ok;
    // Cleared at once, so that the destructor does not close a descriptor number that may since
    // belong to another file.
    fd_ = -1;
    if (ok) ok = ::rename(Natif(temporaire_).constData(), Natif(cible_).constData()) == 0;
    if (!ok) {
        ::unlink(Natif(temporaire_).constData());
        temporaire_.clear();
        return false;
    }
    // After the rename the temporary name no longer exists; an empty name leaves the destructor
    // nothing to unlink.
    temporaire_.clear();
    // The rename itself reaches the disk with the folder.
    const int dossier = ::open(Natif(QFileInfo(cible_).absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier >= 0) {
        (void)::fsync(dossier);
        ::close(dossier);
    }
    // The new file is already in place here, so a failed sync of the folder does not change the
    // result.
    return true;
}

// May be called repeatedly, and after Valider: both fields are then reset and nothing happens.
void EcritureRemplacante::Abandonner() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporaire_.isEmpty()) {
        ::unlink(Natif(temporaire_).constData());
        temporaire_.clear();
    }
}

bool RemplacerFichier(const QString& chemin, const QByteArray& octets) {
    EcritureRemplacante e(chemin);
    // The chain stops at the first failure, and the destructor of `e` then removes any temporary.
    return e.Ouverte() && e.Ecrire(octets) && e.Valider();
}

// Takes a bare file name: the pattern wants a leading dot, so an absolute path does not match.
bool EstTemporaire(const QString& nomFichier) {
    return MotifTemporaire().match(nomFichier).hasMatch();
}

// Call this before starting a replacing write in the folder: a temporary carrying this process's
// own number counts as a leftover and is removed.
int SupprimerTemporairesRestants(const QString& dossier) {
    // QDir takes an empty path as the current folder, which would then be swept instead.
    if (dossier.isEmpty()) return 0;
    int supprimes = 0;
    const QDir d(dossier);
    const QStringList noms =
        d.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& nom : noms) {
        if (!nom.contains(MarqueTemporaire)) continue;
        const QRegularExpressionMatch m = MotifTemporaire().match(nom);
        if (!m.hasMatch()) continue;
        bool ok = false;
        // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
        // A number that is 0, too large for pid_t or too long to convert belongs to no running
        // process, so its file goes. The test for above 0 also matters because kill(0, 0)
        // addresses the caller's own process group.
        const qint64 pid = m.captured(1).toLongLong(&ok);
        // Another copy of the game may be writing this one right now.
        if (ok && pid != ::getpid() && pid > 0 && pid <= std::numeric_limits<pid_t>::max() &&
            (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
            continue;
        const QByteArray chemin = Natif(d.filePath(nom));
        struct stat st {};
        // lstat does not follow links, so a link that happens to bear such a name is left alone.
        if (::lstat(chemin.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(chemin.constData()) == 0) ++supprimes;
    }
    return supprimes;
}

// Another copy holds the lock only while it rewrites a file: it is tried
// again at this interval, on the calling thread, for at most this long.
constexpr int AttenteVerrouMs = 5000;
constexpr int IntervalleVerrouMs = 5;

// flock belongs to this one opening of the folder, so a second Verrou on the same folder conflicts
// even within one process: nested, it would wait out the full delay and fail. Callers must test
// Pris.
Verrou::Verrou(const QString& dossier) {
    fd_ = ::open(Natif(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    QDeadlineTimer limite(AttenteVerrouMs);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (limite.hasExpired()) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        QThread::msleep(IntervalleVerrouMs);
    }
}

Verrou::~Verrou() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

Enregistrement& Enregistrement::Octet(std::uint8_t v) {
    octets_.append(static_cast<char>(v));
    return *this;
}

// Low byte first: 258 (0x0102) is stored as 02 01, and -1 as FF FF. Working on the unsigned value
// keeps the shift free of sign bits.
Enregistrement& Enregistrement::Entier(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    octets_.append(static_cast<char>(u & 0xFF));
    octets_.append(static_cast<char>(u >> 8));
    return *this;
}

Enregistrement& Enregistrement::Long(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) octets_.append(static_cast<char>((u >> (8 * k)) & 0xFF));
    return *this;
}

// The length counts converted bytes, not UTF-16 units: "é€" gives 02 00 E9 80.
Enregistrement& Enregistrement::Texte(const QString& s) {
    const QByteArray b = VersAnsi(s);
    Entier(static_cast<std::int16_t>(b.size()));
    octets_.append(b);
    return *this;
}

// Every field read passes through here. A failure leaves the position where it was and makes all
// later reads fail too, so a caller can read a whole record and test Erreur once at the end. The
// negative case comes from a damaged text length.
bool LecteurEnregistrement::Prendre(int n, const char** p) {
    if (erreur_ || n < 0 || position_ + n > octets_.size()) {
        erreur_ = true;
        return false;
    }
    *p = octets_.constData() + position_;
    position_ += n;
    return true;
}

std::uint8_t LecteurEnregistrement::Octet() {
    const char* p = nullptr;
    // 0 is also a valid value; only Erreur tells it from a failed read.
    return Prendre(1, &p) ? static_cast<std::uint8_t>(p[0]) : 0;
}

std::int16_t LecteurEnregistrement::Entier() {
    const char* p = nullptr;
    if (!Prendre(2, &p)) return 0;
    // Each byte is made unsigned before joining, or a low byte of 0x80 or more would spread its
    // sign over the high one.
    const auto u = static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) |
                                              (static_cast<std::uint8_t>(p[1]) << 8));
    return static_cast<std::int16_t>(u);
}

std::int32_t LecteurEnregistrement::Long() {
    const char* p = nullptr;
    if (!Prendre(4, &p)) return 0;
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k)
        u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[k])) << (8 * k);
    return static_cast<std::int32_t>(u);
}

QString LecteurEnregistrement::Texte() {
    const std::int16_t n = Entier();
    const char* p = nullptr;
    if (erreur_ || !Prendre(n, &p)) return {};
    return DepuisAnsi(QByteArray(p, n));
}

FichierEnregistrements::FichierEnregistrements(const QString& chemin, int longueur, Mode mode,
                                               qint64 tailleMaximale)
    : longueur_(longueur), mode_(mode) {
    // At most one of the three holders is filled, and a failed opening leaves all of them empty,
    // which is what Ouvert tests.
    switch (mode) {
    case Mode::Lecture: {
        FichierLu lu = LireFichier(chemin, tailleMaximale);
        if (lu.etat == Lecture::Lue) contenu_ = std::move(lu.octets);
        break;
    }
    case Mode::Ecriture: {
        auto f = std::make_unique<QFile>(chemin);
        // ReadWrite creates a missing file but does not truncate an existing one, so single
        // records can be read and rewritten in place.
        if (f->open(QIODevice::ReadWrite)) fichier_ = std::move(f);
        break;
    }
    case Mode::Remplacement: {
        auto e = std::make_unique<EcritureRemplacante>(chemin);
        if (e->Ouverte()) remplacement_ = std::move(e);
        break;
    }
    }
}

bool FichierEnregistrements::Ouvert() const {
    // `contenu_` tests as present even when the file was empty: such a file is open and has zero
    // records.
    return fichier_ || contenu_ || remplacement_;
}

int FichierEnregistrements::NombreEnregistrements() const {
    qint64 taille = 0;
    if (contenu_)
        taille = contenu_->size();
    else if (fichier_)
        taille = fichier_->size();
    else if (remplacement_)
        taille = remplacement_->Ecrits();
    // Rounds up so that a cut last record counts: 250 bytes in records of 100 give (250 + 99) /
    // 100 = 3.
    return static_cast<int>((taille + longueur_ - 1) / longueur_);
}

// Works in the Lecture and Ecriture modes; a replacing write cannot be read back.
std::optional<LecteurEnregistrement> FichierEnregistrements::Lire(int n) {
    if ((!contenu_ && !fichier_) || n < 1 || n > NombreEnregistrements()) return std::nullopt;
    const qint64 debut = static_cast<qint64>(longueur_) * (n - 1);
    QByteArray b;
    if (contenu_)
        b = contenu_->mid(debut, longueur_);
    else if (fichier_->seek(debut))
        b = fichier_->read(longueur_);
    if (b.isEmpty()) return std::nullopt;
    b.resize(longueur_, '\0');
    // Reading also moves the point where Ecrire goes on: after Lire(4) it writes record 5.
    prochain_ = n + 1;
    return LecteurEnregistrement(std::move(b));
}

bool FichierEnregistrements::Ecrire(const Enregistrement& e) {
    return EcrireA(prochain_, e);
}

// Any refusal, even of a bad number or an oversized record, sets the error flag for good, so
// Fermer returns false and a replacement is abandoned.
bool FichierEnregistrements::EcrireA(int n, const Enregistrement& e) {
    if ((!fichier_ && !remplacement_) || n < 1 || e.Octets().size() > longueur_) {
        erreur_ = true;
        return false;
    }
    QByteArray b = e.Octets();
    // Padding to full length keeps the next record on its boundary.
    b.resize(longueur_, '\0');
    const qint64 position = static_cast<qint64>(longueur_) * (n - 1);
    // With records of 100 bytes and two written, Ecrits is 200 and only n = 3 is accepted.
    if (remplacement_) {
        // A replacing write goes forward only.
        if (position != remplacement_->Ecrits() || !remplacement_->Ecrire(b)) {
            erreur_ = true;
            return false;
        }
    } else if (!fichier_->seek(position) || fichier_->write(b) != b.size()) {
        erreur_ = true;
        return false;
    }
    prochain_ = n + 1;
    return true;
}

// Needed to complete a Remplacement: without it the destructor discards the new content. A second
// call returns false, since the holders are empty by then.
bool FichierEnregistrements::Fermer() {
    if (!Ouvert()) return false;
    bool ok = !erreur_;
    if (remplacement_) {
        if (ok)
            ok = remplacement_->Valider();
        else
            remplacement_->Abandonner();
        remplacement_.reset();
    } else if (fichier_) {
        // flush stands first so that buffered bytes go out even after an earlier error.
        ok = fichier_->flush() && ok;
        fichier_->close();
        fichier_.reset();
    }
    contenu_.reset();
    return ok;
}

bool FichierNormalExiste(const QString& chemin) {
    const QFileInfo i(chemin);
    return i.exists() && i.isFile() && !i.isHidden();
}

bool Existe(const QString& chemin) {
    return QFileInfo::exists(chemin);
}

bool SupprimerFichier(const QString& chemin) {
    return QFile::remove(chemin);
}

QString DossierCourant() {
    return QDir::currentPath();
}

// Affects the whole process: every relative path used afterwards resolves from the new folder.
bool ChangerDossierCourant(const QString& dossier) {
    return QDir::setCurrent(dossier);
}

} // namespace Plateforme
