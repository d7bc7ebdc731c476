#pragma once
// Files of the game: record files with fixed-length records, the ANSI code
// page of the stored texts, and the few file-system operations it needs.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace Plateforme {

// Windows-1252, the code page of every text the game stores.
QByteArray VersAnsi(const QString& s);
QString DepuisAnsi(const QByteArray& b);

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
    // Remplacement writes beside the file and replaces it in one rename when
    // closed, so a crash or a full disk leaves the old file whole.
    enum class Mode { Lecture, Ecriture, Remplacement };
    FichierEnregistrements(const QString& chemin, int longueur, Mode mode);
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
    // A file opened for reading is read whole when it is small.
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
