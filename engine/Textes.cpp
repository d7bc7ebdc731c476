/*
 * Fills the engine's global texts and canton records from the string table, where each language
 * sits one block after the previous one. ChargementTextes has to run first: it sizes Textes and
 * settles Langue, from which the other loaders compute their offsets. Records are cut at '#' by
 * ExtractionChamp, and numeric fields pass through EntierTexte, which limits them to 16 bits.
 */
#include "engine/Textes.h"

#include "engine/Communs.h"
#include "engine/EcranPrincipal.h"
#include "engine/Pays.h"
#include "engine/title/Titre.h"
#include "platform/Controles.h"
#include "platform/TableChaines.h"

#include <algorithm>
#include <cmath>
#include <limits>

void ChargementTextes() {
    NombreTextes = EntierTexte(Plateforme::Chaine(EntreeChaine::NombreTextes));
    if (NombreTextes < 0) NombreTextes = 0;
    // Entries run from 0 to NombreTextes inclusive, hence one more than the count.
    Textes.assign(static_cast<std::size_t>(NombreTextes) + 1, QString());
    const double langues = ValeurTexte(Plateforme::Chaine(EntreeChaine::NombreLangues));
    // Clamped before the cast, because converting a double outside the target's range is
    // undefined; 300 becomes 255.
    NombreLangues = static_cast<std::uint8_t>(std::clamp(langues, 0.0, 255.0));
    if (Langue > NombreLangues || Langue < 1) Langue = 1;
    FichierAide.assign(NombreLangues + 1u, QString());
    NomFichierInfo.assign(NombreLangues + 1u, QString());
    // The sheet paths are the folder's, not the language's: a switch keeps them.
    CheminFichierInfo.resize(NombreLangues + 1u);
    TextesDeLaLangue();
    for (int l = 1; l <= NombreLangues; ++l) {
        FichierAide[l] = Plateforme::Chaine(EntreeChaine::FichierAide + l);
        NomFichierInfo[l] = Plateforme::Chaine(EntreeChaine::FichierInfo + l);
    }
}

void TextesDeLaLangue() {
    // In language 2, text 162 comes from entry 1000 + 250 * 1 + 162 = 1412.
    for (int n = 0; n <= NombreTextes && n < static_cast<int>(Textes.size()); ++n)
        Textes[n] =
            Plateforme::Chaine(EntreeChaine::Textes + EntreeChaine::BlocTextes * (Langue - 1) + n);
}

void ChargementPays() {
    const int l = Langue;
    for (int i = 1; i <= NombreCantons; ++i) {
        DescriptionPays& p = DonneesPays[i];
        // Coordinates and frame come from the first language's records, names from those of
        // Langue. For canton 3 in language 2, the capital's name is in entry 4203 but its position
        // in entry 4003.
        const QString capitale = Plateforme::Chaine(EntreeChaine::Capitales + i);
        const QString canton = Plateforme::Chaine(EntreeChaine::Cantons + i);
        p.Capitale = ExtractionChamp(
            Plateforme::Chaine(EntreeChaine::Capitales + EntreeChaine::BlocCantons * (l - 1) + i),
            1);
        p.CapitaleX = EntierTexte(ExtractionChamp(capitale, 2));
        p.CapitaleY = EntierTexte(ExtractionChamp(capitale, 3));
        p.Nom = ExtractionChamp(
            Plateforme::Chaine(EntreeChaine::Cantons + EntreeChaine::BlocCantons * (l - 1) + i), 1);
        p.Cadre = static_cast<std::uint8_t>(EntierTexte(ExtractionChamp(canton, 2)));
        p.ImageX = EntierTexte(ExtractionChamp(canton, 3));
        p.ImageY = EntierTexte(ExtractionChamp(canton, 4));
    }
    ChargementPlaques();
}

void ChargementImagesPays() {
    EcranPrincipal* ecran = FenetrePrincipale();
    if (!ecran) return;
    FenetrePays cache(Langue);
    for (int i = 1; i <= NombreCantons; ++i)
        if (ecran->Pays[i])
            ecran->Pays[i]->SetPicture(cache.Pays[i + BlocLanguePays * (Langue - 1)]->Picture());
}

// With "Bern#120#85", n = 2 stops with s = 6 and p = 9, giving "120". For n = 3 no further '#' is
// found, so p = 0 while k = 3, and the rest, "85", is returned. With n = 4, k stays at 3 and the
// result is empty, as it is for n below 1.
QString ExtractionChamp(const QString& texte, std::int16_t n) {
    // Positions from 1, as the fields are counted.
    int k = 1;
    int p = 0;
    int s = 1;
    while (k <= n) {
        s = p + 1;
        p = static_cast<int>(texte.indexOf(u'#', s - 1)) + 1;
        if (p == 0) break;
        ++k;
    }
    if (p != 0) return texte.mid(s - 1, p - s);
    if (k == n) return texte.mid(s - 1);
    return {};
}

double ValeurTexte(const QString& texte) {
    int k = 0;
    const int n = static_cast<int>(texte.size());
    while (k < n && (texte[k] == u' ' || texte[k] == u'\t')) ++k;
    const int debut = k;
    if (k < n && (texte[k] == u'+' || texte[k] == u'-')) ++k;
    // isDigit also accepts the digits of other scripts, so the loops test for ASCII as well.
    const int chiffres = k;
    while (k < n && texte[k].isDigit() && texte[k].unicode() < 128) ++k;
    if (k < n && texte[k] == u'.') {
        ++k;
        while (k < n && texte[k].isDigit() && texte[k].unicode() < 128) ++k;
    }
    // A sign or a point without any digit, such as "-" or "+.", counts as no number.
    if (k == chiffres || (k == chiffres + 1 && texte[chiffres] == u'.')) return 0.0;
    bool ok = false;
    const double v = texte.mid(debut, k - debut).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

std::int16_t EntierTexte(const QString& texte) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // Values beyond 16 bits stop at the limit, so 70000 gives 32767.
    const double v = std::nearbyint(ValeurTexte(texte));
    constexpr double bas = std::numeric_limits<std::int16_t>::min();
    constexpr double haut = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(v, bas, haut));
}

std::int16_t IndexEcranPrincipal() {
    return static_cast<std::int16_t>(Plateforme::IndexFenetre(QStringLiteral("EcranPrincipal")));
}
