/*
 * Reduces a text with spelling variants to a single spelling. A variant's place in its language's
 * list is also the place of its alternative inside each marked segment, so the lists and the
 * stored texts must keep the same order. Text outside the segments is copied unchanged, and a text
 * without marks comes back as it was.
 */
#include "libparlance/combinations/VariantesCombi.h"

#include <string>

namespace combi {

constinit nbk::ChaineN const kVariantesFrancaises[kNbVariantesFrancaises] = {
    nbk::ChaineN(u"trad", TagStatique{}), nbk::ChaineN(u"rect", TagStatique{})};
constinit nbk::ChaineN const kVariantesAnglaises[kNbVariantesAnglaises] = {
    nbk::ChaineN(u"canada", TagStatique{}), nbk::ChaineN(u"usa", TagStatique{}), nbk::ChaineN(u"uk", TagStatique{}),
    nbk::ChaineN(u"oxford", TagStatique{})};
constinit nbk::ChaineN const kDebutPartieMarquee(u"<v>", TagStatique{});
constinit nbk::ChaineN const kFinPartieMarquee(u"</v>", TagStatique{});

namespace {

int IndiceVariante(int langueCombi, nbk::ChaineN const &variante)
{
    // Language 1 uses the English list and any other value the French one. The -1 for an unknown
    // variant matches no alternative, which leaves the first one chosen.
    nbk::ChaineN const *liste = langueCombi == 1 ? kVariantesAnglaises : kVariantesFrancaises;
    int const nb = langueCombi == 1 ? kNbVariantesAnglaises : kNbVariantesFrancaises;
    for (int i = 0; i < nb; ++i)
        if (liste[i] == variante)
            return i;
    return -1;
}

} // namespace

UniChaine ChoisisVariantes(UniChaine const &texte, int langueCombi, nbk::ChaineN const &varianteChoisie)
{
    std::u16string_view const t = texte.Texte();
    if (t.find(kMarqueVariantes) == std::u16string_view::npos)
        return texte;
    int const indice = IndiceVariante(langueCombi, varianteChoisie);
    std::u16string sortie;
    std::size_t pos = 0;
    while (true) {
        std::size_t const debut = t.find(kMarqueVariantes, pos);
        std::size_t const fin = debut == std::u16string_view::npos ? debut : t.find(kMarqueVariantes, debut + 1);
        // A mark without a partner ends the loop, and the append after it copies the rest, lone
        // mark included.
        if (fin == std::u16string_view::npos)
            break;
        sortie.append(t.substr(pos, debut - pos));
        std::u16string_view const segment = t.substr(debut + 1, fin - debut - 1);
        std::u16string_view choisie;
        std::size_t depart = 0;
        for (int i = 0;; ++i) {
            std::size_t const sep = segment.find(kSeparateurVariantes, depart);
            std::u16string_view const alternative = segment.substr(depart, sep == std::u16string_view::npos ? sep : sep - depart);
            // The first alternative is the fallback until the wanted one is reached. With index 2,
            // a segment of two alternatives yields the first, one of three yields the third.
            if (i == 0 || i == indice)
                choisie = alternative;
            if (i == indice || sep == std::u16string_view::npos)
                break;
            depart = sep + 1;
        }
        sortie.append(choisie);
        pos = fin + 1;
    }
    sortie.append(t.substr(pos));
    return UniChaine(sortie);
}

} // namespace combi
