#include "modules/common/lexical/InterfaceRovavoLexique.h"

#include <string>

#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/persodicts/InfoFormeDico.h"
#include "libparlance/prisms/GestionnaireRechercheDico.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexique/Lexique.h"

namespace modules {

MotResultatLexique::MotResultatLexique(std::shared_ptr<rdico::InfoFormeDico> const &forme, uint32_t masque,
                                       eLangue langue_, lexique::Lexique const *lexique_)
    : MotResultatImpl(UniChaine(forme->Forme()), UniChaine(), UniChaine(), UniChaine(),
                      static_cast<int32_t>(forme->DonneNoCateg()), nbk::ListeC<uint8_t>{}, 0, 0, masque, 0, 0, 0,
                      static_cast<int32_t>(forme->DonneNoMot()), static_cast<int32_t>(forme->DonneNoMot()),
                      kMotResNormal, forme->IdentDico(), forme),
      langue(langue_), lexique(lexique_)
{
    formeCanonique = UniChaine(forme->Variante());
}

bool MotResultatLexique::CategEquivalente(InterfaceRovavo_MotResultat const *autre, bool) const
{
    return autre && autre->NoCateg() == noCateg;
}

bool MotResultatLexique::VientDeDicoPerso() const
{
    return infoForme && infoForme->EstFormeDicoPerso();
}

bool MotResultatLexique::EstInterjection() const
{
    return noCateg == static_cast<int32_t>(lexique::Categorie::Interjection);
}

bool MotResultatLexique::EstEntree() const
{
    return infoForme && infoForme->Forme() == infoForme->Variante();
}

InterfaceRovavoLexique::InterfaceRovavoLexique(ContextePerso const &contexte, InterfaceRovavoML *proprietaire,
                                               eLangue langue_, lexique::Lexique const *lexique_)
    : InterfaceRovavoImpl(contexte, proprietaire), langue(langue_), lexique(lexique_)
{
}

InterfaceRovavo_MotResultat *InterfaceRovavoLexique::CreeMotResultatPourForme(
    std::shared_ptr<rdico::InfoFormeDico> const &forme, uint32_t masque, nbk::ChaineN const &)
{
    if (!forme)
        return nullptr;
    // A form of the other language (a look-up over both) keeps its language.
    eLangue const langueForme = forme->Langue() == eLangue::Invalide ? langue : forme->Langue();
    return new MotResultatLexique(forme, masque, langueForme, langueForme == langue ? lexique : nullptr);
}

InterfaceRovavo *InterfaceRovavoLexique::DonneInterfaceRovavoPourLangue(eLangue demandee)
{
    if (demandee == langue)
        return this;
    return DonneInterfaceML() ? DonneInterfaceML()->DonneInterfaceRovavoPourLangue(demandee) : nullptr;
}

int32_t InterfaceRovavoLexique::DonneClasseMot(InterfaceRovavo_MotResultat const *mot)
{
    return mot && mot->NoMot() != 0 ? 0 : 3;
}

void InterfaceRovavoLexique::DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &mot,
                                                         std::set<UniChaine> &chaines)
{
    chaines.insert(mot.ChaineMot());
}

InterfaceRovavo_MotResultat *InterfaceRovavoLexique::DonneMotResultatPourNoMot(int noMot, eLangue demandee,
                                                                               bool drapeau1, bool drapeau2)
{
    if (demandee != langue) {
        InterfaceRovavoML *ml = DonneInterfaceML();
        return ml ? ml->DonneMotResultatPourNoMot(noMot, demandee, drapeau1, drapeau2) : nullptr;
    }
    if (noMot <= 0)
        return nullptr;
    std::shared_ptr<rdico::InfoFormeDico> const forme = DonneGestionnaireRechercheDico().DonneInfoFormePourNoMotIdentDico(
        noMot, InfoMotLexique::IdentDico(langue), UniChaine(), -1, 0);
    return forme ? CreeMotResultatPourForme(forme, 0, nbk::kChaineNNulle) : nullptr;
}

UniChaine InterfaceRovavoLexique::DonneChaineMotPourNoMot(int noMot, eLangue demandee)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(DonneMotResultatPourNoMot(noMot, demandee, false, false));
    return mot ? mot->ChaineMot() : UniChaine();
}

UniChaine InterfaceRovavoLexique::DonneChaineCategPourNoMot(int noMot, eLangue demandee, bool *masculin)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(DonneMotResultatPourNoMot(noMot, demandee, false, false));
    if (masculin)
        *masculin = true;
    if (!mot || mot->NoCateg() < 0 || static_cast<uint32_t>(mot->NoCateg()) >= lexique::kNbCategories)
        return UniChaine();
    std::string_view const jeton = lexique::JetonCategorie(static_cast<lexique::Categorie>(mot->NoCateg()));
    return UniChaine(std::string(jeton), UniChaine::kCodageUTF8);
}

} // namespace modules
