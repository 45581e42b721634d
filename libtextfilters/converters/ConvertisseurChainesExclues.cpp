/*
 * Finds the excluded strings in a text and masks them. The converter gathers the strings into one
 * working list, adapts their line breaks to the text, and gives each its own searcher. The
 * searchers run in turn or, for a long text, through the parallel launcher, and each fills its own
 * interval set. The sets are then merged, and masks are reported from the merged set, in the
 * calling function.
 */
#include "libtextfilters/converters/ConvertisseurChainesExclues.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "libcorekit/foundation/FileOperations.h"

namespace {

// Every bare "\n" of the string becomes "\r\n"; a "\r\n" already there stays.
nbk::ChaineN ElargitSautsDeLigneExclus(nbk::ChaineN const &s)
{
    std::u16string_view const v = s.Prete();
    if (v.find(u'\n') == std::u16string_view::npos)
        return s;
    std::u16string r;
    r.reserve(v.size() + 8);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // A line feed gains a carriage return unless one stands just before it, so a\nb\r\nc
        // becomes a\r\nb\r\nc and the second break is not doubled.
        if (v[i] == u'\n' && (i == 0 || v[i - 1] != u'\r'))
            r.push_back(u'\r');
        r.push_back(v[i]);
    }
    return nbk::ChaineN(std::u16string_view(r));
}

} // namespace

// The pattern's length is read from the member, since the parameter of the same name has been
// moved from. This relies on motif being declared before longueurMotif in the class.
ConvertisseurChainesExclues::ConstructeurDIntervallesAExclure::ConstructeurDIntervallesAExclure(
    nbk::ChaineN const &texte, nbk::ChaineN motif, bool malgreTypographie)
    : texte(texte),
      motif(std::move(motif)),
      longueurTexte(texte.Longueur()),
      longueurMotif(this->motif.Longueur()),
      malgreTypographie(malgreTypographie)
{
}

void ConvertisseurChainesExclues::ConstructeurDIntervallesAExclure::Calcule()
{
    // An empty pattern is refused here because the exact search below would match it without
    // advancing.
    if (longueurMotif == 0 || longueurTexte == 0 || longueurMotif > longueurTexte)
        return;
    if (!malgreTypographie) {
        // Exact comparison: a skip-table search over the units.
        std::u16string_view const vue = texte.Prete();
        std::u16string_view const m = motif.Prete();
        std::boyer_moore_horspool_searcher const chercheur(m.begin(), m.end());
        auto debutRecherche = vue.begin();
        while (debutRecherche != vue.end()) {
            auto const trouve = std::search(debutRecherche, vue.end(), chercheur);
            if (trouve == vue.end())
                return;
            uint64_t const p = static_cast<uint64_t>(trouve - vue.begin());
            // The set joins intervals that touch. For aa in aaaaa, the matches [0, 2) and [2, 4)
            // become [0, 4), and the last unit stays out.
            intervalles.add(boost::icl::interval<uint64_t>::right_open(p, p + longueurMotif));
            debutRecherche = trouve + static_cast<std::ptrdiff_t>(longueurMotif);
        }
        return;
    }
    std::size_t depuis = 0;
    while (depuis < longueurTexte) {
        nbk::ChaineN::Plage plage{0, 0};
        if (!texte.Contient(motif, &plage, depuis, nbk::ChaineN::kMalgrayBlancsEtPonct))
            return;
        // The interval uses the length the tolerant search reports, not the pattern's own. The
        // minimum of 1 keeps the loop moving if that length is zero.
        uint64_t const longueur = std::max<uint64_t>(plage.longueur, 1);
        if (plage.position + longueur > longueurTexte)
            return;
        intervalles.add(boost::icl::interval<uint64_t>::right_open(plage.position, plage.position + longueur));
        depuis = plage.position + longueur;
    }
}

ConvertisseurChainesExclues::ConvertisseurChainesExclues(nbk::ListeT<UniChaine> const &chainesExclues,
                                                         nbk::ListeT<UniChaine> const &chainesExcluesVigimel,
                                                         bool estCourriel, bool calculParallele)
    : chainesExclues(chainesExclues),
      chainesExcluesVigimel(chainesExcluesVigimel),
      estCourriel(estCourriel),
      calculParallele(calculParallele)
{
}

ConvertisseurChainesExclues::~ConvertisseurChainesExclues() = default;

void ConvertisseurChainesExclues::ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte,
                                                           CallbackRemplacement const &remplacement,
                                                           CallbackStyle const &)
{
    nbk::ChaineN const &chaine = texte.Chaine();
    std::vector<nbk::ChaineN> travail;
    for (uint64_t i = 0; i < chainesExclues.Taille(); ++i)
        travail.push_back(T(chainesExclues[i]));
    // This index separates the two comparison modes. With 3 user strings and 2 from the e-mail
    // list, searchers 0 to 2 compare exactly and 3 and 4 ignore typography.
    std::size_t const nbUtilisateur = travail.size();
    if (estCourriel) {
        for (uint64_t i = 0; i < chainesExcluesVigimel.Taille(); ++i)
            travail.push_back(T(chainesExcluesVigimel[i].NettoieBlancs()));
    }
    if (travail.empty() || chaine.EstVide())
        return;
    // Strings are typed with bare line breaks; a text with Windows line breaks
    // holds them as "\r\n".
    if (chaine.Prete().find(u"\r\n") != std::u16string_view::npos) {
        for (nbk::ChaineN &s : travail)
            s = ElargitSautsDeLigneExclus(s);
    }

    std::vector<std::shared_ptr<ConstructeurDIntervallesAExclure>> chercheurs;
    chercheurs.reserve(travail.size());
    for (std::size_t i = 0; i < travail.size(); ++i)
        chercheurs.push_back(std::make_shared<ConstructeurDIntervallesAExclure>(chaine, travail[i], i >= nbUtilisateur));

    // A single searcher gains nothing from being split, hence the minimum of two. The calls need
    // no lock: each writes to its own searcher and just reads the shared text. The merge below
    // relies on every call having finished when the launcher returns.
    if (calculParallele && chaine.Longueur() > kSeuilCalculParallele && chercheurs.size() >= 2) {
        nbk::FileOperations::GlobaleDeDefaut()->LanceBlocOperationNFois(
            chercheurs.size(), [&chercheurs](uint64_t i) { chercheurs[i]->Calcule(); });
    } else {
        for (auto const &c : chercheurs)
            c->Calcule();
    }

    // Merging before reporting keeps a stretch matched by several strings from being masked twice:
    // [2, 6) and [4, 9) give one mask, [2, 9).
    ConstructeurDIntervallesAExclure::Intervalles fusion;
    for (auto const &c : chercheurs)
        fusion += c->DonneIntervalles();
    // first and last_next turn a set interval back into the half-open bounds that MasqueIntervalle
    // is given.
    for (auto const &i : fusion)
        MasqueIntervalle(boost::icl::first(i), boost::icl::last_next(i), NonRemplacable, remplacement);
}
