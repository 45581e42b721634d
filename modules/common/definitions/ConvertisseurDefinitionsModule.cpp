#include "modules/common/definitions/ConvertisseurDefinitionsModule.h"

#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/Journalisation.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/readers/DonneesDefinitionsML.h"
#include "libparlance/readers/StructuresSynonymes.h"
#include "modules/common/module/DonneesDicosModule.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/common/multilingue/DefinitionsCommun.h"

namespace modules {

ConvertisseurDefinitionsModule::ConvertisseurDefinitionsModule(ContextePerso const &contexte, ModuleLangue &module,
                                                               InterfaceRovavoImpl *interface, MotResultatImpl *mot,
                                                               XMLGenerateurDefinitionsImpl *cible)
    : XMLConvertisseurOuvrageML(&mot, interface, nullptr), contexte(contexte), module(module), interface(interface)
{
    XMLConvertisseurDefinitionsML::generateur = cible;
}

void ConvertisseurDefinitionsModule::Convertis()
{
    MotResultatImpl *mot = _MotResultat();
    if (!mot || !Generateur())
        return;
    if (DonneesDefinitionsML *donnees = DonneDonneesDefinitions())
        structureMot = donnees->DonneStructureDefsMot(static_cast<unsigned>(mot->NoMot()));
    CorpsConv();
    RemplisNotesHomonymes();
}

ContextePerso *ConvertisseurDefinitionsModule::DonneContexte()
{
    // The converter reads the context only.
    return const_cast<ContextePerso *>(&contexte);
}

InterfaceRovavo_MotResultat *ConvertisseurDefinitionsModule::CreeMotResultat(unsigned noMot)
{
    if (!interface || noMot == 0)
        return nullptr;
    eLangue const langue = DonneLangue() == 2 ? eLangue::Anglais : eLangue::Francais;
    return interface->DonneMotResultatPourNoMot(static_cast<int>(noMot), langue, false, false);
}

DonneesDefinitionsML *ConvertisseurDefinitionsModule::DonneDonneesDefinitions()
{
    return module.DonneDefinitions();
}

XMLConvertisseurDefinitionsML::Marque ConvertisseurDefinitionsModule::DonneMarque(uint16_t noMarque)
{
    Marque marque;
    marque.noMarque = noMarque;
    module.RemplisMarque(contexte, marque, noMarque);
    return marque;
}

int ConvertisseurDefinitionsModule::DonneLangue()
{
    MotResultatImpl const *mot = _MotResultat();
    return mot && mot->DonneLangue() == eLangue::Anglais ? 2 : 1;
}

DonneesHomophones const *ConvertisseurDefinitionsModule::DonneHomophones()
{
    return module.DonneHomophones();
}

void ConvertisseurDefinitionsModule::CompleteNiveauDef(std::shared_ptr<StructureDefML> const &def, Niveau *niveau)
{
    // Only the headword's own senses: a locution's senses are another word's.
    MotResultatImpl *vedette = _MotResultat();
    if (!def || !niveau || !vedette || pileMots.size() > 1 || !niveau->variantesSynonymiques.empty())
        return;
    if (!synsVedetteLus) {
        synsVedetteLus = true;
        DonneesDicosModule const *dicos = module.DonneDicos();
        SynonymesModule const *synonymes = dicos ? dicos->Synonymes() : nullptr;
        uint32_t const noMot = static_cast<uint32_t>(vedette->NoMot());
        if (synonymes && noMot != 0) {
            try {
                synsVedette = synonymes->DonneStructureSynsMot(noMot);
            } catch (nbk::exceptions::Exception const &e) {
                Journalisation::AjouteEntree(DJournalisation(u"Definitions"), NiveauErreur,
                                             ("Synonymes illisibles pour le mot " + std::to_string(noMot) + " : " +
                                              to_string(e.MessageComplet()))
                                                 .c_str());
            }
        }
    }
    if (!synsVedette || def->Texte.EstVide())
        return;
    StructureSynSuperSens const *sien = nullptr;
    std::size_t rang = 0;
    for (auto const &superSens : synsVedette->superSens) {
        if (rang++ < superSensSuivant)
            continue;
        if (superSens && superSens->libelle == def->Texte) {
            sien = superSens.get();
            superSensSuivant = rang;
            break;
        }
    }
    if (!sien)
        return;
    int32_t const noVedette = vedette->NoMot();
    for (auto const &groupe : sien->groupes) {
        if (!groupe || groupe->type != SynonymesModule::kTypeSynonymes)
            continue;
        for (auto const &sousGroupe : groupe->synsMarques) {
            if (!sousGroupe)
                continue;
            for (auto const &syn : sousGroupe->syns) {
                if (!syn || syn->noMot == 0 || static_cast<int32_t>(syn->noMot) == noVedette)
                    continue;
                std::unique_ptr<InterfaceRovavo_MotResultat> const mot(CreeMotResultat(syn->noMot));
                if (!mot || mot->NoMot() == 0 || mot->FormeCanonique().EstVide())
                    continue;
                Marques marques;
                TraiterListeMarques(sousGroupe->marques, marques);
                niveau->variantesSynonymiques.push_back(FabriqueVariante(mot.get(), std::move(marques)));
                niveau->aVariantesSynonymiques = true;
            }
        }
    }
    NettoieDoublonsVarSynsFormulations(niveau->variantesSynonymiques, niveau->formulations);
}

} // namespace modules
