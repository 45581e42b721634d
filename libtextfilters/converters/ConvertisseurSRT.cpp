#include "libtextfilters/converters/ConvertisseurSRT.h"

#include <limits>
#include <string_view>

#include "libcorekit/strings/LitteralChaineN.h"

namespace {

using PaireSRT = ConvertisseurSRT::PaireBalises;

// Built once while the library loads and only read afterwards.
std::vector<PaireSRT> const kDelimiteursBalisesSRT = {
    {u"<"_ChN, u">"_ChN, 0},
    {u"{"_ChN, u"}"_ChN, 0},
};

std::vector<PaireSRT> const kBalisesStyleSRT = {
    {u"<b>"_ChN, u"</b>"_ChN, 2},         {u"<bold>"_ChN, u"</bold>"_ChN, 2}, {u"<i>"_ChN, u"</i>"_ChN, 1},
    {u"<italic>"_ChN, u"</italic>"_ChN, 1}, {u"{b}"_ChN, u"{/b}"_ChN, 2},      {u"{bold}"_ChN, u"{/bold}"_ChN, 2},
    {u"{i}"_ChN, u"{/i}"_ChN, 1},         {u"{italic}"_ChN, u"{/italic}"_ChN, 1},
};

constexpr std::size_t kPasTrouveSRT = std::numeric_limits<std::size_t>::max();

// The last search of one text: from where, and what it found. Searches of one
// conversion start ever further, so an answer stays good until the scan passes it
// and a text found nowhere is never searched again; that keeps a subtitle full of
// unclosed "<" linear.
struct RechercheMemoriseeSRT {
    std::size_t depuis = kPasTrouveSRT;
    std::size_t trouvee = kPasTrouveSRT;

    std::size_t Cherche(std::u16string_view texte, std::u16string_view motif, std::size_t a)
    {
        if (depuis == kPasTrouveSRT || a < depuis || (trouvee != kPasTrouveSRT && trouvee < a)) {
            depuis = a;
            std::size_t const q = texte.find(motif, a);
            trouvee = q == std::u16string_view::npos ? kPasTrouveSRT : q;
        }
        return trouvee;
    }
};

} // namespace

ConvertisseurSRT::~ConvertisseurSRT() = default;

std::vector<ConvertisseurSRT::PaireBalises> const &ConvertisseurSRT::DelimiteursBalisesSRT()
{
    return kDelimiteursBalisesSRT;
}

std::vector<ConvertisseurSRT::PaireBalises> const &ConvertisseurSRT::BalisesStyleSRT()
{
    return kBalisesStyleSRT;
}

void ConvertisseurSRT::MasqueIntervalle(uint64_t debut, uint64_t fin, CallbackRemplacement const &remplacement)
{
    if (debut < fin)
        remplacement(IntervalleFiltre(debut, fin), nbk::ChaineN(), kAttributsBalisage);
}

void ConvertisseurSRT::MasqueBalises(nbk::ChaineN const &chaine, uint64_t debut, uint64_t fin,
                                     CallbackRemplacement const &remplacement, CallbackStyle const &style)
{
    std::u16string_view const vue = chaine.Prete();
    std::vector<RechercheMemoriseeSRT> fermantesDelimiteurs;
    std::vector<RechercheMemoriseeSRT> fermantesStyles;
    fermantesDelimiteurs.assign(kDelimiteursBalisesSRT.size(), {});
    fermantesStyles.assign(kBalisesStyleSRT.size(), {});
    // The scan goes on inside a masked tag, where a further delimiter masks again
    // up to the same end at most: such a mask changes nothing and is not reported
    // (a run of unclosed "<" would otherwise give masks of quadratic length).
    uint64_t finMasque = 0;
    for (uint64_t p = debut; p < fin; ++p) {
        for (std::size_t d = 0; d < kDelimiteursBalisesSRT.size(); ++d) {
            PaireSRT const &delimiteur = kDelimiteursBalisesSRT[d];
            std::u16string_view const ouvrant = delimiteur.ouvrante.Prete();
            if (vue.substr(p, ouvrant.size()) != ouvrant)
                continue;
            std::u16string_view const fermant = delimiteur.fermante.Prete();
            std::size_t const q = fermantesDelimiteurs[d].Cherche(vue, fermant, p);
            uint64_t const finBalise = (q == kPasTrouveSRT || q + fermant.size() > fin) ? fin : q + fermant.size();
            if (finBalise > finMasque) {
                MasqueIntervalle(p, finBalise, remplacement);
                finMasque = finBalise;
            }
            std::u16string_view const balise = vue.substr(p, finBalise - p);
            for (std::size_t s = 0; s < kBalisesStyleSRT.size(); ++s) {
                PaireSRT const &ligne = kBalisesStyleSRT[s];
                if (balise != ligne.ouvrante.Prete())
                    continue;
                std::size_t const r = fermantesStyles[s].Cherche(vue, ligne.fermante.Prete(), finBalise);
                uint64_t finStyle = fin;
                if (r != kPasTrouveSRT) {
                    MasqueIntervalle(r, r + ligne.fermante.Longueur(), remplacement);
                    finStyle = std::min<uint64_t>(r, fin);
                }
                if (finBalise < finStyle)
                    style(IntervalleFiltre(finBalise, finStyle), ligne.style);
                break;
            }
        }
    }
}

void ConvertisseurSRT::ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte,
                                                CallbackRemplacement const &remplacement, CallbackStyle const &style)
{
    nbk::ChaineN const &chaine = texte.Chaine();
    std::u16string_view const vue = chaine.Prete();
    std::size_t const n = vue.size();
    std::u16string_view const saut = vue.find(u"\r\n") != std::u16string_view::npos ? u"\r\n" : u"\n";
    std::u16string const separateur = std::u16string(saut) + std::u16string(saut);

    std::size_t finBlocPrecedent = 0;
    std::size_t finLigneNumero = vue.find(saut);
    while (finLigneNumero != std::u16string_view::npos) {
        std::size_t const finLigneTemps = vue.find(saut, finLigneNumero + saut.size());
        if (finLigneTemps == std::u16string_view::npos)
            return;
        std::size_t const debutTexte = finLigneTemps + saut.size();
        std::size_t finTexte = n;
        std::size_t finBloc = n;
        // A time-code line followed at once by the blank line has an empty text:
        // the next block's header is not taken for subtitle text.
        std::size_t const d = vue.substr(debutTexte, saut.size()) == saut ? finLigneTemps
                                                                           : vue.find(separateur, debutTexte);
        if (d != std::u16string_view::npos) {
            finTexte = d == finLigneTemps ? debutTexte : d;
            finBloc = d + separateur.size();
            while (vue.substr(finBloc, saut.size()) == saut)
                finBloc += saut.size();
        }
        MasqueIntervalle(finBlocPrecedent, debutTexte, remplacement);
        MasqueBalises(chaine, debutTexte, finTexte, remplacement, style);
        MasqueIntervalle(finTexte + saut.size(), finBloc, remplacement);
        finBlocPrecedent = finBloc;
        finLigneNumero = vue.find(saut, finBloc);
    }
}
