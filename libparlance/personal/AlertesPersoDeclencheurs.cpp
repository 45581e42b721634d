// The alert collection at work in the analysis: the rules a text triggers, the
// rules of one word, and the word services of the rule editors.

#include "libparlance/personal/AlertesPerso.h"

#include <algorithm>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/VerrouAlertesPerso.h"

namespace {

// The trigger search: case ignored (4), typographic variants unified (8), and a
// key accepted only when its match ends the text or stands before a word
// separator (0x400).
constexpr uint64_t kOptionsDeclencheurs = 0x4 | 0x8 | nbk::TableChaineNoyau::kRechercheDebutDeTexte;

// The exact check of a found trigger against the text: typographic variants
// always unified, case ignored unless the rule respects it; accents count.
constexpr auto kModeCasseRespectee = nbk::ChaineN::kMalgrayBlancsEtPonct;
constexpr auto kModeCasseIgnoree = nbk::ChaineN::kMalgrayBlancsEtPonct | nbk::ChaineN::kMalgrayCasse;

bool TypeAccepte(eTypeAlertePerso demande, eTypeAlertePerso type)
{
    switch (demande) {
    case kTypeAlertePersoRemplacementMot:
        return type == kTypeAlertePersoRemplacementMot;
    case kTypeAlertePersoVerification:
        return type == kTypeAlertePersoVerification || type == kTypeAlertePersoRemplacementTexte;
    default:
        return true;
    }
}

} // namespace

std::vector<AlertesPerso::ResRecherche> AlertesPerso::DonneAlertesPourTexte(nbk::ChaineN const &texte, eLangue langue,
                                                                          eTypeAlertePerso type) const
{
    std::vector<ResRecherche> resultat;
    if (texte.EstVide() || tableDeclencheurs.Taille() == 0)
        return resultat;
    nbk::ChaineN const normalise = texte.NormaliseVarianteMinusculiseSansAccent();
    nbk::TableChaineNoyau::_OptionRecherche options;
    options.drapeaux = kOptionsDeclencheurs;
    uint32_t const bitLangue = uint32_t(1) << static_cast<uint32_t>(langue);
    std::u16string_view const t = texte.Prete();
    TableDeclencheurs::ListeFormes formes;
    std::u16string_view const n = normalise.Prete();
    // A position whose character starts no trigger is not searched (the
    // normalised text must keep the text's positions for that).
    bool const filtre = n.size() == t.size();
    bool separateurPrecedent = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // One search per run start (where the text passes between word
        // characters and separators), blanks excepted.
        bool const separateur = UniCaractere::EstSeparateurDeMots(t[i]);
        bool const debutDeSuite = i == 0 || separateur != separateurPrecedent;
        separateurPrecedent = separateur;
        if (!debutDeSuite || UniCaractere::EstBlanc(t[i]))
            continue;
        if (filtre && !alertesperso::PeutCommencerPar(n[i]))
            continue;
        formes.clear();
        if (!tableDeclencheurs.FormesPour(texte, options, 0, formes, nullptr, i, normalise))
            continue;
        for (auto const &forme : formes) {
            if (forme.forme.EstVide())
                continue;
            for (ResRecherche const &entree : forme.valeur.entrees) {
                AlertePerso const &alerte = *entree.alerte;
                if (!TypeAccepte(type, alerte.DonneType()) || (alerte.DonneLangue() & bitLangue) == 0)
                    continue;
                auto const mode = alerte.DonneAttributsCasse() != kCasseAlertePersoIgnoree ? kModeCasseRespectee
                                                                                          : kModeCasseIgnoree;
                if (!texte.ContientALaPos(forme.forme, i, mode))
                    continue;
                resultat.emplace_back(entree.alerte, static_cast<int32_t>(i),
                                      static_cast<int32_t>(forme.forme.Longueur()), entree.remplacement);
            }
        }
    }
    return resultat;
}

std::vector<std::shared_ptr<AlertePerso>> AlertesPerso::DonneAlertesPourMot(IdMot const &mot) const
{
    auto const [debut, fin] = alertesParMot.equal_range(mot);
    std::vector<std::shared_ptr<AlertePerso>> alertes(debut, fin);
    std::stable_sort(alertes.begin(), alertes.end(), [](auto const &a, auto const &b) {
        return a->DonneIdUnique() < b->DonneIdUnique();
    });
    return alertes;
}

void AlertesPerso::CorrigeChaineMot(nbk::ChaineN &mot) const
{
    mot.NettoieBlancs();
}

std::vector<nbk::ChaineN> AlertesPerso::DonneVariantesPossibles(InterfaceRovavo_MotResultat const *mot) const
{
    if (mot == nullptr)
        return {};
    return mot->DonneListeVariantes(contexte);
}

AlertePerso::FlexionsPossibles AlertesPerso::DonneFlexionsPossibles(InterfaceRovavo_MotResultat const *mot,
                                                                    AlertePerso::Variantes const &variantes) const
{
    if (mot == nullptr)
        return {};
    std::optional<std::set<nbk::ChaineN>> choix;
    if (!variantes.tout)
        choix = variantes.formes;
    return mot->DonneListeGraphiesParFlexion(contexte, choix);
}

UniChaine AlertesPerso::DonneChaineFlexion(uint16_t flexion, uint32_t categ, eLangue langue,
                                           eTypForme typeForme) const
{
    if (!rovavo)
        return UniChaine();
    return rovavo->DonneChaineFlexion(flexion, categ, langue, typeForme);
}
