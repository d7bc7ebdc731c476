#pragma once
// Files of the game: record files with fixed-length records, the single-byte
// code page of the stored texts, and the few file-system operations it needs.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace Plateforme {

// Windows-1252, the code page of every text the game stores in its record
// files. A character the code page cannot hold becomes '?'; texts bound for
// such a file are checked with EstAnsi where they are typed.
QByteArray VersAnsi(const QString& s);
QString DepuisAnsi(const QByteArray& b);
bool EstAnsi(const QString& s);
// The first character of `s` that Windows-1252 cannot hold, or "" when none.
QString PremierCaractereNonAnsi(const QString& s);

// Reading a stored file: only a regular file of at most `tailleMaximale`
// bytes is read. A device, a FIFO (never waited on), a folder or a larger
// file is an error like an unreadable one.
enum class Lecture { Lue, Absente, Illisible };
struct FichierLu {
    Lecture etat = Lecture::Absente;
    QByteArray octets;
};
FichierLu LireFichier(const QString& chemin, qint64 tailleMaximale);

// The one way a stored file is replaced: the bytes go to a temporary beside
// it and reach the disk (every write checked, then flushed and synced)
// before the temporary takes the file's name in one rename. On any failure
// the old file stays as it was and the temporary is removed.
class EcritureRemplacante {
  public:
    explicit EcritureRemplacante(const QString& chemin);
    ~EcritureRemplacante();
    EcritureRemplacante(const EcritureRemplacante&) = delete;
    EcritureRemplacante& operator=(const EcritureRemplacante&) = delete;
    bool Ouverte() const { return fd_ >= 0; }
    // False, and every later call false, once any byte failed.
    bool Ecrire(const QByteArray& octets);
    qint64 Ecrits() const { return ecrits_; }
    // Puts the new file in place; false when anything failed.
    bool Valider();
    void Abandonner();

  private:
    QString cible_;
    QString temporaire_;
    int fd_ = -1;
    qint64 ecrits_ = 0;
    bool erreur_ = false;
};

// A whole file written in one go through EcritureRemplacante.
bool RemplacerFichier(const QString& chemin, const QByteArray& octets);

// Temporaries of replacing writes are named after their file with a mark of
// their own and the writing process; one left by a process that is gone
// (or by this one before it started) is removed from its folder at start-up.
bool EstTemporaire(const QString& nomFichier);
// Removes such leftovers in `dossier` (regular files only, nothing else);
// returns how many were removed.
int SupprimerTemporairesRestants(const QString& dossier);

// An exclusive advisory lock on a folder, held by this object and shared by
// every running copy of the game: a copy that reads a stored file to change
// part of it holds the lock from the read to the rename, so that it never
// writes over what another copy wrote in between. The folder carries it, as
// every write replaces the file itself. Waits up to five seconds.
class Verrou {
  public:
    explicit Verrou(const QString& dossier);
    ~Verrou();
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
    bool Pris() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// One record being built: fields are appended one after the other.
class Enregistrement {
  public:
    Enregistrement& Octet(std::uint8_t v);
    Enregistrement& Entier(std::int16_t v);
    Enregistrement& Long(std::int32_t v);
    Enregistrement& Booleen(bool v) { return Entier(v ? -1 : 0); }
    // A 16-bit length followed by the Windows-1252 bytes.
    Enregistrement& Texte(const QString& s);
    const QByteArray& Octets() const { return octets_; }

  private:
    QByteArray octets_;
};

// Reads the fields of one record in order. Reading past the record's end, or
// a text whose length runs past it, sets the error flag and yields zero or
// an empty text; it never reads outside the record.
class LecteurEnregistrement {
  public:
    explicit LecteurEnregistrement(QByteArray octets) : octets_(std::move(octets)) {}
    std::uint8_t Octet();
    std::int16_t Entier();
    std::int32_t Long();
    bool Booleen() { return Entier() != 0; }
    QString Texte();
    bool Erreur() const { return erreur_; }

  private:
    bool Prendre(int n, const char** p);
    QByteArray octets_;
    int position_ = 0;
    bool erreur_ = false;
};

// A file of fixed-length records; record n (from 1) starts at byte
// longueur x (n - 1). Every write of a value starts a new record.
class FichierEnregistrements {
  public:
    // Remplacement goes through EcritureRemplacante, so a crash or a full
    // disk leaves the old file whole. Lecture reads the whole file, which
    // must be a regular file of at most `tailleMaximale` bytes.
    enum class Mode { Lecture, Ecriture, Remplacement };
    FichierEnregistrements(const QString& chemin, int longueur, Mode mode,
                           qint64 tailleMaximale = TailleLectureParDefaut);
    static constexpr qint64 TailleLectureParDefaut = 1024 * 1024;
    bool Ouvert() const;
    // Records that begin before the end of the file.
    int NombreEnregistrements() const;
    // Record n, zero-padded when the file ends inside it; nullopt when it
    // begins at or after the end of the file or cannot be read.
    std::optional<LecteurEnregistrement> Lire(int n);
    // Writes the next record (or record n when given); false on failure.
    bool Ecrire(const Enregistrement& e);
    bool EcrireA(int n, const Enregistrement& e);
    int Longueur() const { return longueur_; }
    // Ends the file; false when anything written did not reach the disk.
    bool Fermer();

  private:
    std::unique_ptr<QFileDevice> fichier_;
    std::unique_ptr<EcritureRemplacante> remplacement_;
    std::optional<QByteArray> contenu_;
    int longueur_;
    Mode mode_;
    int prochain_ = 1;
    bool erreur_ = false;
};

// Makes the next replacing write stop after `octets` bytes as a crash would
// (negative: no failure).
void SimulerPanneRemplacement(qint64 octets);

// An ordinary file (not a folder, not hidden) exists at this path.
bool FichierNormalExiste(const QString& chemin);
bool Existe(const QString& chemin);
bool SupprimerFichier(const QString& chemin);
QString DossierCourant();
bool ChangerDossierCourant(const QString& dossier);
// Path separator of this desktop.
inline constexpr QChar Separateur = u'/';

} // namespace Plateforme
