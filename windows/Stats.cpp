/*
 * Ranks the cantons by points lost and presents the ranking twice, as a scrolling table in a modal
 * window and as a text file. OrdrePertes is the link between the two: TriPertes fills it when the
 * window loads, and both the table and the export read it without sorting again. The table's
 * labels are created once; scrolling moves no label, it only rewrites texts and colours from
 * another starting rank. Any new caller of the export must therefore see to it that TriPertes has
 * run on the current losses.
 */
#include "windows/Stats.h"

#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Partie.h"
#include "engine/Textes.h"
#include "engine/title/Titre.h"
#include "platform/Boites.h"
#include "platform/Couleur.h"
#include "platform/Fenetre.h"
#include "platform/Fichiers.h"
#include "storage/Registre.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <vector>

using namespace Plateforme;

// Picks the largest remaining total NombreCantons times. Totals of 5, 9 and 9 for cantons 1, 2 and
// 3 give the order 2, 3, 1.
void TriPertes() {
    std::vector<std::int16_t> restants;
    for (std::int16_t i = 1; i <= NombreCantons; ++i) restants.push_back(i);
    for (int p = 1; p <= NombreCantons; ++p) {
        std::size_t pris = 0;
        // The strict comparison keeps the first of equal totals, and erasing keeps the rest in
        // rising order; with >= the ties would come out reversed.
        for (std::size_t k = 1; k < restants.size(); ++k)
            if (DonneesPays[restants[k]].Pertes[0] > DonneesPays[restants[pris]].Pertes[0])
                pris = k;
        OrdrePertes[p] = restants[pris];
        restants.erase(restants.begin() + static_cast<std::ptrdiff_t>(pris));
    }
}

std::int32_t CouleurPerte(std::int16_t etape, std::int16_t canton) {
    const DescriptionPays& p = DonneesPays[canton];
    // Tested before the exclusion, so a canton found in this stage without loss stays green even
    // if it is also excluded.
    if (p.TrouveEtape[etape]) return p.Pertes[etape] == 0 ? Vert : CouleurBarreDefilement;
    if (p.Exclu) return CouleurBarreDefilement;
    // In the stage Mode::Cantons the colour depends on the stage alone; in the others it also
    // depends on the canton.
    return etape == Mode::Cantons ? CouleurEtape(etape) : CouleurPerteSpecifique(etape, canton);
}

QByteArray TexteStatistiques() {
    qsizetype w = 0;
    for (int i = 1; i <= NombreCantons; ++i) w = std::max(w, DonneesPays[i].Nom.size());
    const QString fin = QStringLiteral("\r\n");
    const QString tirets(w, u'-');
    QString t;
    t += Textes[154] + fin;
    t += tirets + fin;
    t += fin;
    t += Textes[110] + QStringLiteral(", ") + Textes[0] + fin;
    t += tirets + fin;
    t += fin;
    // The blank start is as wide as the padded names below, so the first tab falls at the same
    // place in the heading and in the rows.
    t += QString(w + 5, u' ') + u'\t' + Textes[72] + u'/' + Textes[73] + u'/' + Textes[74] + u'/' +
         Textes[162] + fin;
    for (int p = 1; p <= NombreCantons; ++p) {
        const DescriptionPays& c = DonneesPays[OrdrePertes[p]];
        // Every fourth row is a line of hyphens, to guide the eye.
        const QChar marge = p % 4 == 0 ? u'-' : u' ';
        // Names are padded to w + 5 characters: if the longest has 10, a name of 4 gets 11 fill
        // characters and ends at 15 like the others.
        t += c.Nom + QString(w - c.Nom.size() + 5, marge) + u'\t' + QString::number(c.Pertes[1]);
        for (int s = 2; s <= 4; ++s) t += u'\t' + QString(marge) + QString::number(c.Pertes[s]);
        t += fin;
    }
    return VersAnsi(t);
}

namespace {
// "The statistics could not be saved in the file ", then its path.
constexpr int TexteEchecExport = 172;
} // namespace

// Exports the ranking as it stands in OrdrePertes, without sorting, and reports either outcome in
// a message box.
void EnregistrementStatistiques() {
    const QString chemin = CheminComplet(CheminApplication, FichierStatistiques);
    // Written beside the old file and renamed over it only once every byte
    // is on the disk.
    const bool ok = RemplacerFichier(chemin, TexteStatistiques());
    if (!ok) {
        MsgBox(Textes[TexteEchecExport] + chemin, Icone::Exclamation, Textes[46]);
        return;
    }
    // "Vos statistiques ont été enregistrées dans le fichier ", then the file
    MsgBox(Textes[153] + chemin, Icone::Information, Textes[152]);
}

namespace {

// Design, in twips.
constexpr Modele ModeleStats{"Stats", 8250, 7125, 0, Cadre::SansFermeture};
// The first row starts level with the scroll bar, whose lower end, 6375, also limits the visible
// rows. At 255 a row the 17th ends at 6255 and fits; the 18th would end at 6510.
constexpr int HautLignes = 1920;
constexpr int HautBarre = 1920;
constexpr int HauteurBarre = 4455;

// One column of cells: its design and its labels, rows 1 to 26.
struct Colonne {
    const char* nom;
    int left, width, height;
    // Index 0 stays unused, so that a row number is its index. The labels belong to the window,
    // which deletes them as its children.
    std::array<QLabel*, NombreCantons + 1> cellules{};
    std::array<int, NombreCantons + 1> top{}; // twips
};

// Columns 1 to 4 share their index with the stages in Pertes, which lets one loop fill them;
// column 0 holds the names.
class Stats : public Fenetre<QDialog> {
  public:
    explicit Stats(QWidget* parent);

    QLabel* Baratin;
    QLabel* EntêtePays;
    QLabel* EntêteCapitales;
    QLabel* EntêteDrapeaux;
    QLabel* EntêtePlaques;
    // Name column, then the stages 1 to 4.
    std::array<Colonne, 5> colonnes{{{"NomPays", 120, 3180, 255},
                                     {"PertePays", 3405, 1035, 255},
                                     {"PerteCapitales", 4485, 1035, 255},
                                     {"PerteDrapeaux", 5565, 1035, 255},
                                     {"PertePlaques", 6600, 1032, 252}}};
    QScrollBar* BarreVerticale;
    QPushButton* BoutonSauvegarde;
    QPushButton* Command1;

    void Form_Load();
    void AffichageTableau(std::int16_t debut);
    void BarreVerticale_Change() {
        AffichageTableau(static_cast<std::int16_t>(BarreVerticale->value()));
    }
    void BoutonSauvegarde_Click() { EnregistrementStatistiques(); }
    void Command1_Click() { accept(); }

  private:
    QLabel* Entete(const char* nom, int left, int width, int height);
    QLabel* Cellule(Colonne& c, int i);
};

// The headers' texts on the largest font, up to the window's own, on which
// every line of every header fits its label's width.
void AjustementEntetes(const std::vector<std::pair<QLabel*, QString>>& entetes) {
    // The list must not be empty, and its labels need a parent, as the starting font is taken from
    // there.
    QFont f = entetes.front().first->parentWidget()->font();
    // If no size fits, the last one tried is kept: from 8.25 the steps end at 6.25. All headers
    // share the result, so one long line shrinks them all.
    for (double p = f.pointSizeF(); p >= 6; p -= 0.5) {
        f.setPointSizeF(p);
        const QFontMetrics m(f);
        bool tient = true;
        for (const auto& [l, texte] : entetes)
            for (const QString& ligne : texte.split(u'\n'))
                tient = tient && m.horizontalAdvance(ligne) <= l->width() - 4;
        if (tient) break;
    }
    for (const auto& [l, texte] : entetes) {
        l->setFont(f);
        l->setText(texte);
    }
}

QLabel* Stats::Entete(const char* nom, int left, int width, int height) {
    auto* l = Controle<QLabel>(nom, left, 1200, width, height);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

// Reads c.top[i], which the caller must set first.
QLabel* Stats::Cellule(Colonne& c, int i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(c.nom)).arg(i));
    // Each edge on its nearest pixel, so that the columns stay level.
    auto x = [](int t) { return (2 * t + TwipsParPixelX()) / (2 * TwipsParPixelX()); };
    auto y = [](int t) { return (2 * t + TwipsParPixelY()) / (2 * TwipsParPixelY()); };
    // The size is the difference of two rounded edges, so a cell ends on the very pixel where the
    // next row begins. At 15 twips a pixel, the last column runs from 6600 to 7632, that is from
    // pixel 440 to 509.
    l->setGeometry(x(c.left), y(c.top[i]), x(c.left + c.width) - x(c.left),
                   y(c.top[i] + c.height) - y(c.top[i]));
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setLineWidth(1);
    l->setAutoFillBackground(true);
    l->setIndent(4);
    l->setAlignment(c.left == colonnes[0].left ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignCenter);
    // Stays hidden until Form_Load knows whether the row fits.
    l->hide();
    c.cellules[i] = l;
    return l;
}

QPushButton* BoutonImage(QPushButton* b, const char* image) {
    b->setIcon(QIcon(QString::fromLatin1(image)));
    // Taken from the button's present size, so the button must have its geometry before it comes
    // here.
    b->setIconSize(b->size() - QSize(6, 6));
    b->setAutoDefault(false);
    return b;
}

Stats::Stats(QWidget* parent) : Fenetre(ModeleStats, parent) {
    Baratin = Controle<QLabel>("Baratin", 120, 120, 7575, 975);
    Baratin->setWordWrap(true);
    Baratin->setFont(Police(8));
    Baratin->setFont(Police(8));
    Baratin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EntêtePays = Entete("EntêtePays", 3405, 1035, 735);
    EntêteCapitales = Entete("EntêteCapitales", 4485, 1035, 735);
    EntêteDrapeaux = Entete("EntêteDrapeaux", 5565, 1035, 735);
    EntêtePlaques = Entete("EntêtePlaques", 6600, 1032, 732);
    for (Colonne& c : colonnes) {
        // Row 1 anchors its column; Form_Load derives each later top from the row above.
        c.top[1] = HautLignes;
        Cellule(c, 1);
    }
    BarreVerticale = Controle<QScrollBar>("BarreVerticale", 7800, HautBarre, 255, HauteurBarre);
    BarreVerticale->setOrientation(Qt::Vertical);
    BarreVerticale->hide();
    BoutonSauvegarde = BoutonImage(Controle<QPushButton>("BoutonSauvegarde", 3600, 6480, 615, 615),
                                   ":/images/stats/enregistrer.png");
    Command1 = BoutonImage(Controle<QPushButton>("Command1", 4800, 6480, 615, 615),
                           ":/images/stats/fermer.png");
    connect(BarreVerticale, &QScrollBar::valueChanged, this, [this] { BarreVerticale_Change(); });
    connect(BoutonSauvegarde, &QPushButton::clicked, this, [this] { BoutonSauvegarde_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Form_Load();
}

void Stats::Form_Load() {
    CentrerFenetre(this, LargeurEcran, HauteurEcran);
    Baratin->setText(Textes[148]);
    AjustementEntetes({{EntêtePays, Textes[149]},
                       {EntêteCapitales, Textes[150]},
                       {EntêteDrapeaux, Textes[151]},
                       {EntêtePlaques, Textes[166]}});
    setWindowTitle(Textes[152]);
    // Must precede AffichageTableau, which looks up its cantons in OrdrePertes.
    TriPertes();
    bool barre = false;
    for (int i = 1; i <= NombreCantons; ++i) {
        if (i >= 2)
            for (Colonne& c : colonnes) {
                c.top[i] = c.top[i - 1] + c.height;
                Cellule(c, i);
            }
        const Colonne& noms = colonnes[0];
        const bool tient = noms.top[i] + noms.height <= HautBarre + HauteurBarre;
        // Runs once, at the first row that does not fit, so i - 1 rows are visible. With 26
        // cantons and i = 18 the range ends at 9, where the 17th visible row shows rank 26.
        if (!tient && !barre) {
            barre = true;
            BarreVerticale->show();
            BarreVerticale->setRange(0, NombreCantons + 1 - i);
            BarreVerticale->setSingleStep(1);
            BarreVerticale->setPageStep(3);
        }
        // Rows that do not fit are created all the same, because AffichageTableau writes to them
        // when it starts from rank 1.
        for (Colonne& c : colonnes) SetVisible(c.cellules[i], tient);
    }
    {
        // Keeps the reset from filling the table through the bar's signal; the call below does it
        // once.
        const QSignalBlocker b(BarreVerticale);
        BarreVerticale->setValue(0);
    }
    AffichageTableau(0);
}

void Stats::AffichageTableau(std::int16_t debut) {
    // The bound keeps debut + i within the ranking. Rows past it keep their old content, but the
    // bar's range ensures that they are hidden ones.
    for (int i = 1; i <= NombreCantons - debut; ++i) {
        const std::int16_t r = OrdrePertes[debut + i];
        const DescriptionPays& p = DonneesPays[r];
        colonnes[0].cellules[i]->setText(p.Nom);
        for (std::int16_t s = 1; s <= 4; ++s) {
            QLabel* l = colonnes[s].cellules[i];
            l->setText(QString::number(p.Pertes[s]));
            Fond(l, CouleurValeur(CouleurPerte(s, r)));
        }
    }
}

} // namespace

void AffichageStatistiques() {
    // An open modal dialog becomes the parent, so that this window stands above it rather than
    // above the main window only.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = FenetrePrincipale();
    Stats fenetre(parent);
    fenetre.exec();
}
