#include "platform/Fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

namespace Plateforme {

QByteArray VersAnsi(const QString& s) {
    QStringEncoder enc("windows-1252", QStringConverter::Flag::Default);
    QByteArray b = enc.encode(s);
    return enc.hasError() ? s.toLatin1() : b;
}

QString DepuisAnsi(const QByteArray& b) {
    QStringDecoder dec("windows-1252");
    QString s = dec.decode(b);
    return dec.hasError() ? QString::fromLatin1(b) : s;
}

Enregistrement& Enregistrement::Octet(std::uint8_t v) {
    octets_.append(static_cast<char>(v));
    return *this;
}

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

Enregistrement& Enregistrement::Texte(const QString& s) {
    const QByteArray b = VersAnsi(s);
    Entier(static_cast<std::int16_t>(b.size()));
    octets_.append(b);
    return *this;
}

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
    return Prendre(1, &p) ? static_cast<std::uint8_t>(p[0]) : 0;
}

std::int16_t LecteurEnregistrement::Entier() {
    const char* p = nullptr;
    if (!Prendre(2, &p)) return 0;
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

namespace {
qint64& PanneRemplacement() {
    static qint64 n = -1;
    return n;
}
} // namespace

void SimulerPanneRemplacement(qint64 octets) {
    PanneRemplacement() = octets;
}

FichierEnregistrements::FichierEnregistrements(const QString& chemin, int longueur, Mode mode)
    : longueur_(longueur), mode_(mode) {
    switch (mode) {
    case Mode::Lecture: {
        auto f = std::make_unique<QFile>(chemin);
        if (!f->open(QIODevice::ReadOnly)) break;
        constexpr qint64 LectureEntiere = 16 * 1024 * 1024;
        if (f->size() <= LectureEntiere) contenu_ = f->readAll();
        fichier_ = std::move(f);
        break;
    }
    case Mode::Ecriture: {
        auto f = std::make_unique<QFile>(chemin);
        if (f->open(QIODevice::ReadWrite)) fichier_ = std::move(f);
        break;
    }
    case Mode::Remplacement: {
        auto f = std::make_unique<QSaveFile>(chemin);
        if (f->open(QIODevice::WriteOnly)) fichier_ = std::move(f);
        break;
    }
    }
}

bool FichierEnregistrements::Ouvert() const {
    return fichier_ != nullptr;
}

int FichierEnregistrements::NombreEnregistrements() const {
    if (!fichier_) return 0;
    const qint64 taille = contenu_ ? contenu_->size() : fichier_->size();
    return static_cast<int>((taille + longueur_ - 1) / longueur_);
}

std::optional<LecteurEnregistrement> FichierEnregistrements::Lire(int n) {
    if (!fichier_ || n < 1 || n > NombreEnregistrements()) return std::nullopt;
    const qint64 debut = static_cast<qint64>(longueur_) * (n - 1);
    QByteArray b;
    if (contenu_)
        b = contenu_->mid(debut, longueur_);
    else if (fichier_->seek(debut))
        b = fichier_->read(longueur_);
    if (b.isEmpty()) return std::nullopt;
    b.resize(longueur_, '\0');
    prochain_ = n + 1;
    return LecteurEnregistrement(std::move(b));
}

bool FichierEnregistrements::Ecrire(const Enregistrement& e) {
    return EcrireA(prochain_, e);
}

bool FichierEnregistrements::EcrireA(int n, const Enregistrement& e) {
    if (!fichier_ || n < 1 || e.Octets().size() > longueur_) {
        erreur_ = true;
        return false;
    }
    QByteArray b = e.Octets();
    b.resize(longueur_, '\0');
    const qint64 position = static_cast<qint64>(longueur_) * (n - 1);
    if (mode_ == Mode::Remplacement) {
        // A replacing write goes forward only.
        if (position != fichier_->pos()) {
            erreur_ = true;
            return false;
        }
        qint64& panne = PanneRemplacement();
        if (panne >= 0) {
            const qint64 reste = panne;
            panne = -1;
            fichier_->write(b.left(static_cast<int>(std::min<qint64>(reste, b.size()))));
            erreur_ = true;
            return false;
        }
    } else if (!fichier_->seek(position)) {
        erreur_ = true;
        return false;
    }
    if (fichier_->write(b) != b.size()) {
        erreur_ = true;
        return false;
    }
    prochain_ = n + 1;
    return true;
}

bool FichierEnregistrements::Fermer() {
    if (!fichier_) return false;
    bool ok = !erreur_;
    if (auto* s = dynamic_cast<QSaveFile*>(fichier_.get())) {
        if (!ok) s->cancelWriting();
        ok = s->commit() && ok;
    } else {
        ok = fichier_->flush() && ok;
        fichier_->close();
    }
    fichier_.reset();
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

bool ChangerDossierCourant(const QString& dossier) {
    return QDir::setCurrent(dossier);
}

} // namespace Plateforme
