/*
 * Normalises text before it is cut into tokens and finds the special strings that must stay one
 * token. The converter walks the source once and reports replacements through a callback;
 * TexteNormalise has the position map drive it to build the normalised text. Tokenizers then cut
 * that text and use the same map to return to the caller's positions.
 */
#include "libparlance/models/Jetoniseur.h"

#include "libcorekit/strings/UniCaractere.h"

namespace AnalyseNeuronale {

namespace {

constinit nbk::ChaineN const kJetoniseurGuillemetDroit(u"\"", TagStatique{});
constinit nbk::ChaineN const kJetoniseurApostropheDroite(u"'", TagStatique{});
constinit nbk::ChaineN const kJetoniseurEspace(u" ", TagStatique{});

bool EstGuillemetJetoniseur(char16_t c)
{
    return c == u'\u00AB' || c == u'\u00BB' || c == u'\u201C' || c == u'\u201D';
}

} // namespace

Jetoniseur::~Jetoniseur() = default;

// The intervals reported are positions in the source text, not in the result, so earlier deletions
// do not shift them.
void Jetoniseur::Convertisseur::ConvertisSequentiellement(nbk::ChaineN const &texte,
                                                          Carte::CallbackRemplacement const &rappel)
{
    std::u16string_view const t = texte.Prete();
    std::size_t const n = t.size();
    nbk::MapPos::Attributs const attributs{true, true};
    auto const remplace = [&](std::size_t debut, std::size_t fin, nbk::ChaineN const &par) {
        rappel(nbk::MapPos::Intervalle{static_cast<int32_t>(debut), static_cast<int32_t>(fin)}, par, attributs);
    };
    std::size_t i = 0;
    while (i < n) {
        char16_t const c = t[i];
        if (EstGuillemetJetoniseur(c)) {
            remplace(i, i + 1, kJetoniseurGuillemetDroit);
            ++i;
        } else if (UniCaractere::EstApostrophe(c)) {
            // Pairs are taken from the left: three apostrophes give one double quote, and the
            // third is then treated alone.
            if (i + 1 < n && UniCaractere::EstApostrophe(t[i + 1])) {
                remplace(i, i + 2, kJetoniseurGuillemetDroit);
                i += 2;
                continue;
            }
            if (c != u'\'')
                remplace(i, i + 1, kJetoniseurApostropheDroite);
            ++i;
        } else if (UniCaractere::EstBlanc(c)) {
            // Looks one unit ahead, so of two blanks before a comma only the second is deleted.
            // The comma needs no replacement and is skipped too.
            if (SupprimeBlancs && i + 1 < n && t[i + 1] == u',') {
                remplace(i, i + 1, nbk::ChaineN());
                i += 2;
            } else if (SupprimeBlancs && i > 0 && i + 2 < n && t[i + 1] == u'e' && UniCaractere::EstChiffre(t[i - 1]) &&
                       UniCaractere::EstBlanc(t[i + 2])) {
                // In "12 e siècle" the blank at 2 goes and the walk resumes at 4, the blank after
                // the "e", which is still normalised. "12 euros" keeps its blank, as no blank
                // follows the "e".
                remplace(i, i + 1, nbk::ChaineN());
                i += 2;
            } else {
                if (c != u' ')
                    remplace(i, i + 1, kJetoniseurEspace);
                ++i;
            }
        } else {
            ++i;
        }
    }
}

// The map holds a pointer to the converter and the text is produced through the map, so the
// members must stay declared in this order.
Jetoniseur::TexteNormalise::TexteNormalise(nbk::ChaineN const &source, bool supprimeBlancs)
    : convertisseur(supprimeBlancs), carte(&convertisseur, Carte::ModeNormal),
      texte(carte.ConversionRapideSequentielleSansStyle(source))
{
}

nbk::ChaineN const *Jetoniseur::TrouveJetonSpecial(nbk::ChaineN const &texte, std::size_t curseur,
                                                   nbk::ListeT<nbk::ChaineN> const &speciaux, std::size_t &debut)
{
    std::u16string_view const t = texte.Prete();
    if (speciaux.EstVide() || curseur >= t.size())
        return nullptr;
    std::size_t a = curseur;
    // Skips a single blank: with one at 5, specials are sought at 6 only, and debut becomes 6.
    if (UniCaractere::EstBlanc(t[a])) {
        a = curseur + 1;
        if (a >= t.size())
            return nullptr;
    }
    // The first match in list order wins, even if a later special is longer.
    for (nbk::ChaineN const &special : speciaux) {
        // Called at nearly every position of every text: the first unit rules
        // most of them out.
        if (!special.EstVide() && special.Prete()[0] != t[a])
            continue;
        if (texte.ContientALaPos(special, a, nbk::ChaineN::kMalgrayRien)) {
            debut = a;
            return &special;
        }
    }
    return nullptr;
}

} // namespace AnalyseNeuronale
