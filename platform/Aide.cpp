/*
 * Reads a text help file into numbered topics and shows them as HTML in one window, opened by a
 * call or by F1. An event filter on the application catches the key, Contexte finds the topic
 * number of the widget concerned, and Afficher builds the window if none is open, then loads the
 * file set by FixerFichier and shows the topic. A single static state links these functions to the
 * window. Installer needs the application object to exist.
 */
#include "platform/Aide.h"

#include "platform/Fichiers.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Plateforme::Aide {

namespace {

const char* const ProprieteContexte = "vorliaContexteAide";

// The window deletes itself on closing; the QPointer then turns null, which makes the next
// Afficher build a new one.
struct Etat {
    QString fichier;
    int affiche = 0;
    QPointer<QWidget> fenetre;
};
Etat& E() {
    static Etat e;
    return e;
}

// Text lines gather in paragraphe until a blank line, a heading, an item or the end writes them
// out as one paragraph. The lines "- a", "- b", "Fin" give a list of two items, closed before the
// paragraph "Fin".
QString EnHtml(const Sujet& s) {
    QString html = QStringLiteral("<h2>") + s.Titre.toHtmlEscaped() + QStringLiteral("</h2>");
    bool liste = false;
    QString paragraphe;
    auto finirParagraphe = [&] {
        if (!paragraphe.isEmpty())
            html += QStringLiteral("<p>") + paragraphe.toHtmlEscaped() + QStringLiteral("</p>");
        paragraphe.clear();
    };
    auto finirListe = [&] {
        if (liste) html += QStringLiteral("</ul>");
        liste = false;
    };
    for (const QString& ligne : s.Corps.split(u'\n')) {
        const QString t = ligne.trimmed();
        if (t.isEmpty()) {
            finirParagraphe();
            finirListe();
        } else if (t.startsWith(QStringLiteral("## "))) {
            finirParagraphe();
            finirListe();
            html += QStringLiteral("<h3>") + t.mid(3).toHtmlEscaped() + QStringLiteral("</h3>");
        } else if (t.startsWith(QStringLiteral("- "))) {
            finirParagraphe();
            if (!liste) html += QStringLiteral("<ul>");
            liste = true;
            html += QStringLiteral("<li>") + t.mid(2).toHtmlEscaped() + QStringLiteral("</li>");
        } else {
            finirListe();
            if (!paragraphe.isEmpty()) paragraphe += u' ';
            paragraphe += t;
        }
    }
    finirParagraphe();
    finirListe();
    return html;
}

// The help window: the topics of the file on the left, the text on the right.
class FenetreAide : public QWidget {
  public:
    FenetreAide() {
        setObjectName(QStringLiteral("Aide"));
        setWindowFlag(Qt::Window);
        setAttribute(Qt::WA_DeleteOnClose);
        // Open help never keeps the game running once its window has closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(720, 520);
        auto* l = new QHBoxLayout(this);
        sujets_ = new QListWidget(this);
        sujets_->setMaximumWidth(220);
        texte_ = new QTextBrowser(this);
        l->addWidget(sujets_);
        l->addWidget(texte_, 1);
        QObject::connect(sujets_, &QListWidget::currentRowChanged, this, [this](int r) {
            if (r >= 0 && r < static_cast<int>(ordre_.size())) Montrer(ordre_[r]);
        });
    }
    // Row r of the list stands for topic ordre_[r], in rising order of number as the map gives
    // them. ordre_ is emptied before the list, so a row change signalled during the clearing finds
    // no topic to show.
    void Charger(const QString& fichier) {
        contenu_ = LireFichierAide(fichier);
        ordre_.clear();
        sujets_->clear();
        for (const auto& [id, s] : contenu_) {
            ordre_.push_back(id);
            sujets_->addItem(s.Titre);
        }
    }
    // An unknown number blanks the text but leaves the title and E().affiche as they were.
    void Montrer(int id) {
        auto it = contenu_.find(id);
        if (it == contenu_.end()) {
            texte_->setHtml(QString());
            return;
        }
        E().affiche = id;
        setWindowTitle(it->second.Titre);
        texte_->setHtml(EnHtml(it->second));
        // Selecting the row calls Montrer again through currentRowChanged; the test on currentRow
        // ends it there, since the row is already r on the second pass.
        for (int r = 0; r < static_cast<int>(ordre_.size()); ++r)
            if (ordre_[r] == id && sujets_->currentRow() != r) sujets_->setCurrentRow(r);
    }

  private:
    QListWidget* sujets_;
    QTextBrowser* texte_;
    std::map<int, Sujet> contenu_;
    std::vector<int> ordre_;
};

// The help window belongs to no window, yet a dialog that waits for its
// answer must leave it to the player: it is given to the dialog waiting on
// top, for input only (the window system sees no owner), and follows each
// one that opens or closes.
void SuivreFenetreModale() {
    QWidget* f = E().fenetre;
    if (!f) return;
    QWidget* modale = QApplication::activeModalWidget();
    // winId creates the native window if needed; until then windowHandle is null and could not be
    // used below.
    f->winId();
    f->windowHandle()->setTransientParent(modale && modale != f ? modale->windowHandle() : nullptr);
}

class FiltreF1 : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && E().fenetre &&
            o->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(o);
            // Once the dialog is on the screen, or gone.
            if (w->isWindow() && w->isModal())
                QTimer::singleShot(0, E().fenetre, SuivreFenetreModale);
        }
        // The filter also sees events of objects that are not widgets, hence isWidgetType before
        // the cast. Returning true consumes the key, so it does not go on to the parent widgets;
        // inside the help window it follows its normal course.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 &&
            o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->window()->objectName() != QStringLiteral("Aide")) {
                Afficher(Contexte(w));
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// A number that comes twice keeps one entry: the later title replaces the earlier and the bodies
// are joined. Lines before the first topic, or after a heading whose number does not parse, are
// dropped.
std::map<int, Sujet> LireFichierAide(const QString& chemin) {
    std::map<int, Sujet> sujets;
    // A help file is a few tens of kilobytes; anything else shows no topic.
    constexpr qint64 TailleMaximale = 1024 * 1024;
    const FichierLu lu = LireFichier(chemin, TailleMaximale);
    if (lu.etat != Lecture::Lue) return sujets;
    Sujet* courant = nullptr;
    for (QString ligne : QString::fromUtf8(lu.octets).split(u'\n')) {
        if (ligne.endsWith(u'\r')) ligne.chop(1);
        if (ligne.startsWith(QStringLiteral("@sujet "))) {
            // The prefix takes 7 characters with its space: "@sujet 12 Les cantons" leaves "12 Les
            // cantons", so blanc is 2, id is 12 and the title "Les cantons".
            const QString reste = ligne.mid(7).trimmed();
            const int blanc = reste.indexOf(u' ');
            bool ok = false;
            const int id = (blanc < 0 ? reste : reste.left(blanc)).toInt(&ok);
            courant = ok ? &sujets[id] : nullptr;
            if (courant) courant->Titre = blanc < 0 ? QString() : reste.mid(blanc + 1).trimmed();
        } else if (courant) {
            courant->Corps += ligne + u'\n';
        }
    }
    return sujets;
}

void FixerFichier(const QString& chemin) {
    E().fichier = chemin;
    if (E().fenetre) static_cast<FenetreAide*>(E().fenetre.data())->Charger(chemin);
}

QString Fichier() {
    return E().fichier;
}

void FixerContexte(QWidget* w, int contexte) {
    w->setProperty(ProprieteContexte, contexte);
}

// Zero counts as no topic, so the search goes on upwards. parentWidget also leads from a dialog to
// its parent window, whose topic then serves.
int Contexte(const QWidget* w) {
    for (const QWidget* c = w; c; c = c->parentWidget()) {
        const QVariant v = c->property(ProprieteContexte);
        if (v.isValid() && v.toInt() != 0) return v.toInt();
    }
    return 0;
}

void Afficher(int contexte) {
    Etat& e = E();
    if (!e.fenetre) {
        auto* f = new FenetreAide();
        f->Charger(e.fichier);
        e.fenetre = f;
    }
    auto* f = static_cast<FenetreAide*>(e.fenetre.data());
    f->Montrer(contexte);
    SuivreFenetreModale();
    f->show();
    f->raise();
}

void AppuyerF1() {
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    Afficher(w ? Contexte(w) : 0);
}

int SujetAffiche() {
    return E().affiche;
}

void Installer() {
    static bool fait = false;
    // A call made before the application exists leaves fait false, so a later one can still
    // install the filter.
    if (fait || !qApp) return;
    fait = true;
    qApp->installEventFilter(new FiltreF1(qApp));
}

} // namespace Plateforme::Aide
