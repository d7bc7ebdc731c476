/*
 * Shows a message box and waits for its answer, with the sound that the user's settings give to
 * its kind and a scrolling text when the message is too tall for the work area. MsgBox first looks
 * for a simulated responder, kept in a static variable, and returns its answer if there is one.
 * Otherwise it sets the text, icon and buttons, lets TexteDefilant adjust the layout, starts the
 * sound and runs the box.
 */
#include "platform/Boites.h"

#include "platform/Controles.h"
#include "platform/Ecran.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "platform/Registre.h"
#include "platform/Son.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

namespace Plateforme {

// The path starts below the current user's root: Critique gives
// AppEvents\Schemes\Apps\.Default\SystemHand\.current. Aucune gives an empty path, which
// SonDuSchema takes as no sound.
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
    const QString cle = CleSonBoite(icone);
    if (cle.isEmpty()) return {};
    QString son;
    Registre::Cle courante = Registre::CurrentUser;
    bool ok = true;
    // One key is opened for each part of the path and kept here, so that those opened are closed
    // below even when a level is missing. The CurrentUser root is not among them.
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
    for (Registre::Cle c : ouvertes) Registre::FermerCle(c);
    return son;
}

// A text taller than the work area would push the box and its buttons off
// it: the text then scrolls in the place the work area leaves.
void TexteDefilant(QMessageBox& boite) {
    auto* libelle = boite.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grille = qobject_cast<QGridLayout*>(boite.layout());
    // The label is looked up by the name Qt gives it inside QMessageBox; if it or the grid is not
    // found, the box stays as it is.
    const int index = grille && libelle ? grille->indexOf(libelle) : -1;
    if (index < 0) return;
    const Rectangle z = ZoneTravailEcran();
    const int largeurZone = z.Right - z.Left;
    const int hauteurZone = z.Bottom - z.Top;
    const QRect mesure =
        QFontMetrics(libelle->font())
            .boundingRect(QRect(0, 0, 480, 1 << 20), Qt::TextWordWrap, boite.text());
    // The estimate at 480 pixels wide spares short texts the work below: in an area 1000 high, a
    // text of 500 or less keeps the ordinary label.
    if (mesure.height() <= hauteurZone / 2) return;
    QStyle* style = boite.style();
    const int cadre = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &boite) +
                      2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &boite);

    auto* texte = new QLabel(boite.text());
    texte->setObjectName(QStringLiteral("TexteDefilant"));
    texte->setTextFormat(libelle->textFormat());
    texte->setTextInteractionFlags(libelle->textInteractionFlags());
    // sizeHint is read before word wrap is set, so it gives the unwrapped width. A text 900 wide
    // gets 480 in an area 1280 wide, and 400 in one 600 wide.
    const int largeur =
        std::max(100, std::min({texte->sizeHint().width(), 480, largeurZone - 200}));
    texte->setWordWrap(true);
    auto* defilement = new QScrollArea(&boite);
    defilement->setObjectName(QStringLiteral("Defilement"));
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidgetResizable(true);
    defilement->setWidget(texte);
    const int barre = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, defilement);

    // The box's height around its text, whatever the text's height.
    int ligne = 0, colonne = 0, lignes = 0, colonnes = 0;
    grille->getItemPosition(index, &ligne, &colonne, &lignes, &colonnes);
    libelle->hide();
    grille->addWidget(defilement, ligne, colonne, lignes, colonnes);
    // A known height, large enough to outgrow the icon beside the text, is subtracted again to
    // leave the rest of the box. If the grid then needs 2110 and cadre is 40, autour is 150, and
    // an area 1000 high leaves 850 for the text.
    const int grand = 2000;
    defilement->setFixedSize(largeur + barre, grand);
    grille->activate();
    const int autour = grille->totalMinimumSize().height() - grand + cadre;

    const int place = hauteurZone - autour;
    // The wrapped text fits after all, or there is no room to scroll in: the label comes back.
    // Deleting defilement also deletes texte, its child.
    if (texte->heightForWidth(largeur) <= place || place <= 0) {
        grille->removeWidget(defilement);
        delete defilement;
        libelle->show();
        return;
    }
    defilement->setFixedHeight(place);
    grille->activate();
    const QSize taille = grille->totalMinimumSize();
    boite.move(z.Left + std::max(0, (largeurZone - taille.width()) / 2),
               z.Top + std::max(0, (hauteurZone - taille.height() - cadre) / 2));
}

RepondantBoites& Repondant() {
    static RepondantBoites r;
    return r;
}
} // namespace

// An empty responder brings the real boxes back.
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
    // The icon and buttons must be in place by now, as their room counts in the height around the
    // text.
    TexteDefilant(boite);
    const QString son = SonDuSchema(icone);
    // The sound starts before exec, which returns only once the box is closed.
    if (!son.isEmpty()) Son::Jouer(son);
    const int r = boite.exec();
    if (boutons == Boutons::OuiNon) return r == QMessageBox::Yes ? Reponse::Oui : Reponse::Non;
    return Reponse::OK;
}

} // namespace Plateforme
