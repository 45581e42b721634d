// The texts the alert collection proposes to the rule editors: default
// explanations, the titles the user already used, and the rule a new one
// starts from. The fixed titles are with the collection's construction.

#include "libparlance/personal/AlertesPerso.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace {

// The catalogues carry the translators' comments ("Explication de défaut pour
// une alerte perso", with "L'argument est le remplacement." for the first).
constexpr ChaineLocalisable kPrivilegier("Privil\u00e9gier \u00ab\u2009{1}\u2009\u00bb.", "", "LingL");
constexpr ChaineLocalisable kVerifiezEmploi("V\u00e9rifiez l\u2019emploi de ce mot.", "", "LingL");

constexpr std::size_t kNbMaxTitresUtilisateur = 10;

nbk::ChaineN VersChaineN(UniChaine const &texte)
{
    return nbk::ChaineN(std::u16string_view(texte.Texte()));
}

// The check-only explanation of each locale, localised at its first use and
// kept for the process. Keyed by the locale the text is localised for, so that
// contexts in different English locales each get their own.
nbk::ChaineN ExplicationVerification(ContextePerso const &contexte, eLangue langue)
{
    static std::mutex verrou;
    static std::map<DLocale::eLocalesDisponibles, nbk::ChaineN> cache;
    DLocale::eLocalesDisponibles const locale = LocalePourLangue(contexte, langue).DonneEnumLocale();
    std::lock_guard<std::mutex> garde(verrou);
    auto const it = cache.find(locale);
    if (it != cache.end())
        return it->second;
    nbk::ChaineN texte = VersChaineN(UniChaine(Localiser(contexte, langue, kVerifiezEmploi)));
    cache.emplace(locale, texte);
    return texte;
}

} // namespace

nbk::ChaineN AlertesPerso::DonneExplicationDeDefaut(nbk::ChaineN const &remplacement, eLangue langue,
                                                  eTypeAlertePerso type) const
{
    if (!remplacement.EstVide()) {
        UniChaine texte(Localiser(contexte, langue, kPrivilegier));
        texte.Remplace(UniChaine(u"{1}"), UniChaine(remplacement));
        return VersChaineN(texte);
    }
    if (type == kTypeAlertePersoVerification)
        return ExplicationVerification(contexte, langue);
    return nbk::ChaineN();
}

nbk::ChaineN AlertesPerso::DonneExplicationDeDefaut(AlertePerso const &alerte) const
{
    if (alerte.EstCorrectionTextuelle()) {
        eLangue const langue = alerte.DonneLangue() == 2 ? eLangue::Francais : eLangue::Anglais;
        return DonneExplicationDeDefaut(alerte.DonneSuggestion(), langue, alerte.DonneType());
    }
    if (!rovavo)
        return nbk::ChaineN();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        rovavo->MotResultatAvecFragmentEncoday(alerte.DonneCodeCorrection(), nullptr, false, false));
    return DonneExplicationDeDefaut(mot.get());
}

nbk::ChaineN AlertesPerso::DonneExplicationDeDefaut(InterfaceRovavo_MotResultat const *mot) const
{
    if (mot == nullptr)
        return nbk::ChaineN();
    return DonneExplicationDeDefaut(VersChaineN(mot->ChaineMot()), mot->DonneLangue(),
                                    kTypeAlertePersoRemplacementMot);
}

std::vector<UniChaine> AlertesPerso::DonneTitresUtilisateur(uint32_t ensembleLangues) const
{
    std::map<std::u16string, std::size_t> comptes;
    for (auto const &dico : dicos)
        for (auto const &alerte : dico->DonneAlertes())
            if ((alerte->DonneLangue() & ensembleLangues) != 0)
                ++comptes[std::u16string(alerte->DonneTitre().Prete())];
    std::vector<std::pair<std::u16string, std::size_t>> ordre(comptes.begin(), comptes.end());
    // The map gave text order; a stable sort keeps it among equal counts.
    std::stable_sort(ordre.begin(), ordre.end(), [](auto const &a, auto const &b) { return a.second > b.second; });
    std::vector<UniChaine> const fixes = DonneTitresFixes(ensembleLangues);
    std::vector<UniChaine> titres;
    for (auto const &[titre, compte] : ordre) {
        if (titres.size() >= kNbMaxTitresUtilisateur)
            break;
        UniChaine const t(titre);
        if (titre.empty() || std::find(fixes.begin(), fixes.end(), t) != fixes.end())
            continue;
        titres.push_back(t);
    }
    return titres;
}

std::vector<UniChaine> AlertesPerso::DonneTitresUtilisateur(eLangue langue) const
{
    return DonneTitresUtilisateur(uint32_t(1) << static_cast<uint32_t>(langue));
}

AlertePerso AlertesPerso::DonneAlerteDefaut() const
{
    AlertePerso alerte;
    alerte.MetsType(kTypeAlertePersoRemplacementMot);
    return alerte;
}
