/*
 * Provides the drive, folder and file lists of a file chooser, each reporting the user's choice
 * through a callback that may be unset. The lists do not know each other: the owner passes a drive
 * or folder on to the next list from these callbacks. The folder and file lists read the disk when
 * their path is set and do not watch it for changes.
 */
#include "platform/Listes.h"

#include "platform/Fichiers.h"

#include <QDir>
#include <QStorageInfo>

namespace Plateforme {

ListeLecteurs::ListeLecteurs(QWidget* parent) : QComboBox(parent) {
    addItem(QStringLiteral("/"));
    // Removable media and the volumes an administrator mounted, not the
    // system's own file systems.
    static const char* const points[] = {"/media/", "/mnt/", "/run/media/"};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString racine = v.rootPath();
        if (!v.isValid() || !v.isReady()) continue;
        for (const char* p : points)
            if (racine.startsWith(QLatin1String(p))) {
                addItem(racine);
                break;
            }
    }
    // Fires for changes made by code as well, so SetDrive calls Change when the index really
    // moves.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (Change) Change();
    });
}

QString ListeLecteurs::Drive() const {
    return currentText();
}

void ListeLecteurs::SetDrive(const QString& lecteur) {
    int k = findText(lecteur);
    if (k < 0) {
        addItem(lecteur);
        k = count() - 1;
    }
    setCurrentIndex(k);
}

// The longest matching root wins. The added separator keeps "/mnt/usb" from claiming
// "/mnt/usb2/x", which falls back to "/".
QString ListeLecteurs::LecteurDuDossier(const QString& dossier) const {
    QString meilleur = QString(Separateur);
    for (int k = 0; k < count(); ++k) {
        const QString racine = itemText(k);
        const QString prefixe = racine.endsWith(Separateur) ? racine : racine + Separateur;
        if ((dossier + Separateur).startsWith(prefixe) && racine.size() > meilleur.size())
            meilleur = racine;
    }
    return meilleur;
}

ListeDossiers::ListeDossiers(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int k = row(item);
        if (k >= 0 && k < lignes_.size() && SetPath(lignes_[k]) && Change) Change();
    });
}

// On failure the list keeps its former path and rows. For "/srv/jeux" the rows are "/", "srv"
// indented by 2 and "jeux" by 4, with its subfolders at 6; the current row is 2.
bool ListeDossiers::SetPath(const QString& chemin) {
    QDir d(chemin);
    if (!d.exists() || !d.isReadable()) return false;
    const QString absolu = QDir::cleanPath(d.absolutePath());
    QStringList lignes;
    QStringList affichees;
    // The folders above, from the root down, then the folder itself.
    QStringList parties = absolu.split(u'/', Qt::SkipEmptyParts);
    QString courant = QStringLiteral("/");
    lignes << courant;
    affichees << courant;
    for (int k = 0; k < parties.size(); ++k) {
        courant = QDir::cleanPath(courant + u'/' + parties[k]);
        lignes << courant;
        affichees << QString(2 * (k + 1), u' ') + parties[k];
    }
    const int indexDossier = static_cast<int>(lignes.size()) - 1;
    const int profondeur = static_cast<int>(parties.size()) + 1;
    for (const QString& s :
         d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        lignes << QDir::cleanPath(absolu + u'/' + s);
        affichees << QString(2 * profondeur, u' ') + s;
    }
    // `chemin` may refer to an entry of `lignes_`, as when a row is activated, so it must not be
    // used once that list is replaced. `lignes_` keeps one full path per displayed row, in the
    // same order.
    chemin_ = absolu;
    lignes_ = lignes;
    indexDossier_ = indexDossier;
    clear();
    addItems(affichees);
    setCurrentRow(indexDossier);
    return true;
}

QString ListeDossiers::List(int index) const {
    return index >= 0 && index < lignes_.size() ? lignes_[index] : QString();
}

ListeFichiers::ListeFichiers(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        if (Click) Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        if (DblClick) DblClick();
    });
}

void ListeFichiers::SetPath(const QString& chemin) {
    chemin_ = chemin;
    Refresh();
}

void ListeFichiers::SetPattern(const QString& motif) {
    motif_ = motif;
    Refresh();
}

QString ListeFichiers::FileName() const {
    const QListWidgetItem* item = currentItem();
    // An item can be current without being selected, and then no file counts as chosen.
    return item && item->isSelected() ? item->text() : QString();
}

void ListeFichiers::Refresh() {
    clear();
    // An empty path would make QDir list the current folder.
    if (chemin_.isEmpty()) return;
    // "*.a;*.b" gives two patterns; an empty pattern text gives none, and the list stays empty.
    const QStringList motifs = motif_.split(u';', Qt::SkipEmptyParts);
    // Patterns match without regard to case: a player types "*.SCS" or "*.scs".
    QStringList noms;
    QDir tous(chemin_);
    for (const QString& nom : tous.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        for (const QString& m : motifs)
            if (QDir::match(m, nom)) {
                noms << nom;
                // A name matching several patterns is listed once.
                break;
            }
    addItems(noms);
}

} // namespace Plateforme
