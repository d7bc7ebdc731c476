#include "storage/FichiersInfo.h"

#include "engine/Communs.h"
#include "engine/title/Titre.h"
#include "platform/Boites.h"
#include "platform/Fichiers.h"
#include "storage/Registre.h"
#include "windows/ParametrageRepertoires.h"

#include <QFile>
#include <QFileInfo>

using Plateforme::Enregistrement;
using Plateforme::FichierEnregistrements;

namespace {

Enregistrement EnregistrementFiche(const FicheInfo& fiche) {
    return Enregistrement().Texte(fiche.Nom).Texte(fiche.Texte);
}

// Never a folder, a device or a pipe: opening those could block or fail
// half-way.
bool FichierOrdinaire(const QFileInfo& i) {
    return i.exists() && i.isFile();
}

// The folder whose lock guards the file: that of the file a link leads to,
// which is the one replaced.
QString DossierDuFichier(const QString& chemin) {
    const QFileInfo i(chemin);
    const QString reel = i.canonicalFilePath();
    return QFileInfo(reel.isEmpty() ? i.absoluteFilePath() : reel).absolutePath();
}

} // namespace

QString TexteVersAffichage(const QString& texte) {
    QString t = texte;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString TexteVersFichier(const QString& texte) {
    QString t = texte;
    return t.replace(u'\n', QStringLiteral("\r\n"));
}

std::int32_t LongueurFiche(const FicheInfo& fiche) {
    return static_cast<std::int32_t>(4 + Plateforme::VersAnsi(fiche.Nom).size() +
                                     Plateforme::VersAnsi(fiche.Texte).size());
}

FicheInfo LectureFicheInfo(const QString& chemin, std::int16_t n) {
    if (n < 1) return {};
    const QFileInfo info(chemin);
    if (!FichierOrdinaire(info)) return {};
    FichierEnregistrements f(chemin, LongueurFicheInfo, FichierEnregistrements::Mode::Lecture);
    if (!f.Ouvert()) return {};
    auto lecteur = f.Lire(n);
    f.Fermer();
    if (!lecteur) return {};
    FicheInfo fiche;
    fiche.Nom = lecteur->Texte();
    fiche.Texte = lecteur->Texte();
    if (lecteur->Erreur()) return {};
    // The code page gives one character per byte, so the texts' sizes are
    // the bytes they took; a sheet cut by the end of the file is no sheet.
    const qint64 fin = static_cast<qint64>(LongueurFicheInfo) * (n - 1) + 4 + fiche.Nom.size() +
                       fiche.Texte.size();
    if (fin > info.size()) return {};
    return fiche;
}

OuvertureFiches OuvertureFichierInfo(const QString& chemin) {
    {
        Plateforme::Verrou verrou(DossierDuFichier(chemin));
        if (!verrou.Pris()) return OuvertureFiches::NonInscriptible;
        if (!Plateforme::Existe(chemin)) {
            FichierEnregistrements vide(chemin, LongueurFicheInfo,
                                        FichierEnregistrements::Mode::Remplacement);
            if (!vide.Ouvert() || !vide.Fermer()) return OuvertureFiches::NonInscriptible;
        }
    }
    // Read as a save will read it.
    if (Plateforme::LireFichier(chemin, FichierEnregistrements::TailleLectureParDefaut).etat !=
        Plateforme::Lecture::Lue)
        return OuvertureFiches::Illisible;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadWrite)) return OuvertureFiches::NonInscriptible;
    f.close();
    return OuvertureFiches::Ouvert;
}

bool EcritureFicheInfo(const QString& chemin, std::int16_t n, const FicheInfo& fiche) {
    if (n < 1 || LongueurFiche(fiche) > LongueurFicheInfo) return false;

    // Another running copy may have saved another sheet since this one read
    // the file: it is read again under the lock and only sheet n changes.
    Plateforme::Verrou verrou(DossierDuFichier(chemin));
    if (!verrou.Pris()) return false;
    // The whole file is written anew beside the old one, which stays whole
    // until the new one has reached the disk. Every other byte is kept, a
    // file cut inside a later sheet included: that sheet still reads empty.
    QByteArray octets;
    const QFileInfo info(chemin);
    if (info.exists()) {
        if (!FichierOrdinaire(info) || !info.isWritable()) return false;
        Plateforme::FichierLu lu =
            Plateforme::LireFichier(chemin, FichierEnregistrements::TailleLectureParDefaut);
        if (lu.etat != Plateforme::Lecture::Lue) return false;
        octets = std::move(lu.octets);
    }
    QByteArray ficheEcrite = EnregistrementFiche(fiche).Octets();
    ficheEcrite.resize(LongueurFicheInfo, '\0');
    const qsizetype debut = static_cast<qsizetype>(LongueurFicheInfo) * (n - 1);
    if (octets.size() < debut) octets.resize(debut, '\0');
    const QByteArray nouveau =
        octets.left(debut) + ficheEcrite + octets.mid(debut + LongueurFicheInfo);
    return Plateforme::RemplacerFichier(chemin, nouveau);
}

void CreationFichierInfo(std::int16_t l) {
    if (l < 1 || l >= static_cast<int>(CheminFichierInfo.size())) return;
    // "Apparamment, le fichier facultatif d'information sur les pays..."
    if (l == Langue) Plateforme::MsgBox(Textes[18], Plateforme::Icone::Information, Textes[102]);
    if (!EcriturePossible(RepertoireInformation)) {
        // "Impossible d'écrire dans le répertoire spécifié !", then the folder
        Plateforme::MsgBox(Textes[119] + QStringLiteral(" (") + RepertoireInformation + u')',
                           Plateforme::Icone::Information, Textes[46]);
        // "Sélectionnez le répertoire que le programme utilisera pour..."
        Plateforme::MsgBox(Textes[135], Plateforme::Icone::Information, Textes[118]);
        ContexteDialogue = Contexte::DossierInformation;
        AffichageParametrageRepertoires();
    }
    const QString chemin = CheminFichierInfo[l];
    // Whatever lies there now (a file found in the folder just chosen) is
    // left alone.
    if (Plateforme::Existe(chemin)) return;
    FichierEnregistrements f(chemin, LongueurFicheInfo, FichierEnregistrements::Mode::Remplacement);
    if (!f.Ouvert()) return;
    for (int i = 1; i <= NombreCantons; ++i)
        if (!f.Ecrire(EnregistrementFiche({DonneesPays[i].Nom, Textes[103]}))) break;
    f.Fermer();
}
