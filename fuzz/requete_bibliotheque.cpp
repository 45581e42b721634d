// Requests of the dictionaries window, as the preferences give back the
// current and the recent ones: any bytes through the text-form reader, then
// the operations that name and check a request. A request that was read is
// written again; that text must read back to a request that writes exactly the
// same text and asks for the same thing.

#include <memory>
#include <string>

#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "fuzz/GraineFuzz.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

namespace {

ContextePerso &Contexte()
{
    static ContextePersoImpl contexte;
    return contexte;
}

std::string Texte(RequeteBibliotheque const &requete)
{
    return to_string(requete.SerialiseDansChaine());
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    fuzz::Graines graines;
    graines.push_back(Texte(RequeteBibliotheque(UniChaine(u"maison"), eLangue::Francais)));
    graines.push_back(Texte(RequeteBibliotheque(UniChaine(u"house|home\\"), eLangue::Anglais, 1)));
    // A fragment as the lexicon's words write theirs.
    graines.push_back(Texte(RequeteBibliotheque::PourFragment(UniChaine(u"FR|1|42|nom|maison||"))));
    // A text with wildcards is a query.
    graines.push_back(Texte(RequeteBibliotheque(UniChaine(u"mais?n"), eLangue::Francais)));
    // A definitions state and a search state.
    EtatDefinitionsLocutions definitions;
    definitions.TypeDictionnaire = QorvDefs::kDicoDefinitions;
    definitions.ChaineCourante = u"maisons";
    definitions.ChaineMot = u"maison";
    definitions.OptionRecherche.Langue = eLangue::Francais;
    RequeteBibliotheque deDefinitions;
    deDefinitions.EtatXml = definitions.DonneXml();
    deDefinitions.TypeOuvrage = QorvDefs::kDicoDefinitions;
    deDefinitions.Langue = eLangue::Francais;
    graines.push_back(Texte(deDefinitions));
    EtatRecherche recherche;
    auto critere = std::make_shared<CritereGroupeRechercheAvancee>();
    critere->ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine(u"*tion"), rechercheavancee::kCorrespond,
                                                        eLangue::Francais);
    recherche.MetsCritere(critere);
    recherche.OptionsRequete[UniChaine(u"BitsLanguesActives")] = 2;
    RequeteBibliotheque deRecherche;
    deRecherche.EtatXml = recherche.DonneXml();
    deRecherche.EstEtatRecherche = true;
    deRecherche.TypeOuvrage = QorvDefs::kDicoRechercheAvancee;
    graines.push_back(Texte(deRecherche));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    RequeteBibliotheque const requete =
        RequeteBibliotheque::DeserialiseDeChaine(UniChaine(octets, UniChaine::kCodageUTF8));
    (void)requete.EstValide(Contexte());
    (void)requete.DonneTexteAffichable(Contexte());
    (void)requete.DonneEtiquetteSorte(Contexte());
    UniChaine const texte = requete.SerialiseDansChaine();
    RequeteBibliotheque const relue = RequeteBibliotheque::DeserialiseDeChaine(texte);
    if (relue.SerialiseDansChaine() != texte)
        __builtin_trap();
    if (!requete.TexteRecherche.EstVide() && !relue.EstEquivalente(Contexte(), requete))
        __builtin_trap();
    return 0;
}
