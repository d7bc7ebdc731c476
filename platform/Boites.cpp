/*
 * Shows a modal message box and translates its icon, buttons and result between the program's
 * enums and Qt's. MsgBox first looks at the stored replacement function; when one is set, its
 * answer is returned at once, with no widget and no sound. Otherwise the box is built, the sound
 * for its icon is looked up in the settings store and started, and exec then blocks until the user
 * answers.
 */
#include "platform/Boites.h"

#include "platform/Controles.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "platform/Registre.h"
#include "platform/Son.h"

#include <QApplication>
#include <QMessageBox>

namespace Plateforme {

QString CleSonBoite(Icone icone) {
    const char* evenement = nullptr;
    switch (icone) {
    case Icone::Exclamation:
        evenement = "SystemExclamation";
        break;
    case Icone::Information:
        evenement = "SystemAsterisk";
        break;
    case Icone::Critique:
        evenement = "SystemHand";
        break;
    case Icone::Question:
        evenement = "SystemQuestion";
        break;
    case Icone::Aucune:
        return {};
    }
    return QStringLiteral("AppEvents\\Schemes\\Apps\\.Default\\") + QLatin1String(evenement) +
           QStringLiteral("\\.current");
}

namespace {
// The file that the user's sound scheme names for this kind of box.
QString SonDuSchema(Icone icone) {
    // The path is opened one component at a time, each key relative to the one before: for
    // Information that is AppEvents, Schemes, Apps, .Default, SystemAsterisk, .current. If one
    // part cannot be opened the walk stops and the result stays empty, which leaves the box
    // silent.
    const QString cle = CleSonBoite(icone);
    if (cle.isEmpty()) return {};
    QString son;
    Registre::Cle courante = Registre::CurrentUser;
    bool ok = true;
    std::vector<Registre::Cle> ouvertes;
    for (const QString& partie : cle.split(u'\\')) {
        Registre::Cle suivante = 0;
        if (Registre::OuvrirSousCle(courante, partie, &suivante) != Registre::Succes) {
            ok = false;
            break;
        }
        ouvertes.push_back(suivante);
        courante = suivante;
    }
    if (ok) {
        std::uint32_t taille = 1024;
        Registre::LireValeur(courante, QString(), &son, &taille);
    }
    // Closes what was opened even when the walk broke off half-way. CurrentUser is not in the list
    // because it was not opened here.
    for (Registre::Cle c : ouvertes) Registre::FermerCle(c);
    return son;
}
RepondantBoites& Repondant() {
    static RepondantBoites r;
    return r;
}
} // namespace

void SimulerBoites(RepondantBoites repondant) {
    Repondant() = std::move(repondant);
}

Reponse MsgBox(const QString& prompt, Icone icone, const QString& titre, Boutons boutons) {
    if (Repondant()) return Repondant()(prompt, icone, titre, boutons);
    QMessageBox boite(QApplication::activeWindow());
    boite.setText(prompt);
    boite.setWindowTitle(titre);
    // A close box, answering as Escape does (No, or OK).
    FixerCadre(&boite, Cadre::AvecFermeture);
    switch (icone) {
    case Icone::Information:
        boite.setIcon(QMessageBox::Information);
        break;
    case Icone::Exclamation:
        boite.setIcon(QMessageBox::Warning);
        break;
    case Icone::Critique:
        boite.setIcon(QMessageBox::Critical);
        break;
    case Icone::Question:
        boite.setIcon(QMessageBox::Question);
        break;
    case Icone::Aucune:
        break;
    }
    if (boutons == Boutons::OuiNon) {
        boite.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        boite.setDefaultButton(QMessageBox::Yes);
    } else {
        boite.setStandardButtons(QMessageBox::Ok);
    }
    const QString son = SonDuSchema(icone);
    if (!son.isEmpty()) Son::Jouer(son);
    const int r = boite.exec();
    // Closing the box or pressing Escape counts as Non, since only Yes is compared.
    if (boutons == Boutons::OuiNon) return r == QMessageBox::Yes ? Reponse::Oui : Reponse::Non;
    return Reponse::OK;
}

} // namespace Plateforme
