#pragma once
// Drive, folder and file lists for the file and folder dialogs.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>

namespace Plateforme {

// The drives of this desktop: the root, then mounted media.
class ListeLecteurs : public QComboBox {
  public:
    explicit ListeLecteurs(QWidget* parent = nullptr);
    QString Drive() const;
    void SetDrive(const QString& lecteur);
    // The drive of the list that holds a folder: the longest root it lies
    // under, the desktop's root when no other does.
    QString LecteurDuDossier(const QString& dossier) const;
    std::function<void()> Change;
};

// A folder, the folders above it and its sub-folders, one per line; a double
// click opens a line. `Path` is the folder shown.
class ListeDossiers : public QListWidget {
  public:
    explicit ListeDossiers(QWidget* parent = nullptr);
    QString Path() const { return chemin_; }
    // False when the folder cannot be read (the list is left unchanged).
    bool SetPath(const QString& chemin);
    // Line index of the folder shown, -1 for none.
    int ListIndexDossier() const { return indexDossier_; }
    // The full path of line `index`.
    QString List(int index) const;
    std::function<void()> Change;

  private:
    QString chemin_;
    QStringList lignes_;
    int indexDossier_ = -1;
};

// The files of a folder whose names match a pattern ("*.SCS").
class ListeFichiers : public QListWidget {
  public:
    explicit ListeFichiers(QWidget* parent = nullptr);
    QString Path() const { return chemin_; }
    void SetPath(const QString& chemin);
    QString Pattern() const { return motif_; }
    void SetPattern(const QString& motif);
    // The selected file's name, or "".
    QString FileName() const;
    void Refresh();
    std::function<void()> Click;
    std::function<void()> DblClick;

  private:
    QString chemin_;
    QString motif_ = QStringLiteral("*");
};

} // namespace Plateforme
