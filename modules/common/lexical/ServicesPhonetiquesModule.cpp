#include "modules/common/lexical/ServicesPhonetiquesModule.h"

#include "libcorekit/settings/Localisation.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/phonetics/Syllabation.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

namespace {

nbk::ChaineN Chaine(std::u16string const &texte)
{
    return nbk::ChaineN(std::u16string_view(texte));
}

nbk::ChaineN Source(ChaineLocalisable const &texte)
{
    return nbk::ChaineN(UniChaine(std::string(texte.Chaine()), UniChaine::kCodageUTF8));
}

dicophono::RegionPhonetique Region(LanguePhonetique::Region const &r, ChaineLocalisable const &autres)
{
    return dicophono::RegionPhonetique(r.bit, nbk::ChaineN(r.identificateur), Source(r.nomLong), Source(r.pourNote),
                                       Source(autres));
}

} // namespace

ConvertisseurPhonetiqueModule::ConvertisseurPhonetiqueModule(ContextePerso const &contexte,
                                                             LanguePhonetique const &langue_)
    : ConvertisseurPhonetique(contexte), langue(langue_)
{
}

bool ConvertisseurPhonetiqueModule::DonneInfoSymbole(char16_t, std::shared_ptr<dicophono::InfoPhoneme> &)
{
    return false;
}

nbk::ChaineN ConvertisseurPhonetiqueModule::ConvertitCaractereAPI(char16_t c,
                                                                  std::shared_ptr<dicophono::ContexteTraduction>)
{
    return langue.versApi ? Chaine(langue.versApi(std::u16string_view(&c, 1))) : nbk::ChaineN(std::u16string_view(&c, 1));
}

nbk::ChaineN ConvertisseurPhonetiqueModule::ConvertitCaractereMaison(char16_t c,
                                                                     std::shared_ptr<dicophono::ContexteTraduction>)
{
    return langue.versMaison ? Chaine(langue.versMaison(std::u16string_view(&c, 1)))
                             : nbk::ChaineN(std::u16string_view(&c, 1));
}

nbk::ChaineN ConvertisseurPhonetiqueModule::ConvertitAPI(nbk::ChaineN const &transcription)
{
    return langue.versApi ? Chaine(langue.versApi(transcription.Prete())) : transcription;
}

nbk::ChaineN ConvertisseurPhonetiqueModule::ConvertitMaison(nbk::ChaineN const &transcription)
{
    return langue.versMaison ? Chaine(langue.versMaison(transcription.Prete())) : transcription;
}

UtilitairePhonetiqueModule::UtilitairePhonetiqueModule(ModuleLangue &module_, LanguePhonetique const &langue_)
    : module(module_), langue(langue_), neutre(Region(langue_.neutre, langue_.autresRegions))
{
    for (LanguePhonetique::Region const &r : langue.regions) {
        regions.push_back(Region(r, langue.autresRegions));
    }
}

dicophono::RegionPhonetique const &UtilitairePhonetiqueModule::DonneRegion(uint64_t position) const
{
    return position < regions.size() ? regions[position] : neutre;
}

dicophono::RegionPhonetique UtilitairePhonetiqueModule::DonneRegionLocalisee(ContextePerso const &contexte,
                                                                          uint64_t position) const
{
    LanguePhonetique::Region const &r = position < langue.regions.size() ? langue.regions[position] : langue.neutre;
    auto const texte = [&](ChaineLocalisable const &t) {
        return t.Chaine().empty() ? nbk::ChaineN() : nbk::ChaineN(Localiser(contexte, t));
    };
    return dicophono::RegionPhonetique(r.bit, nbk::ChaineN(r.identificateur), texte(r.nomLong), texte(r.pourNote),
                                       texte(langue.autresRegions));
}

bool UtilitairePhonetiqueModule::DonneRegionPourNom(nbk::ChaineN const &nom, dicophono::RegionPhonetique &region) const
{
    for (dicophono::RegionPhonetique const &r : regions) {
        if (r.PreteIdentificateur() == nom) {
            region = r;
            return true;
        }
    }
    if (neutre.PreteIdentificateur() == nom) {
        region = neutre;
        return true;
    }
    return false;
}

dicophono::RegionPhonetique const &UtilitairePhonetiqueModule::DonneRegionUtilisateur(ContextePerso const &contexte) const
{
    if (regions.empty()) {
        return neutre;
    }
    if (module.DonneLangue() == eLangue::Anglais && regions.size() > 1
        && module.DonneRegionGraphies(contexte) == nbk::ChaineN(u"uk")) {
        return regions[1];
    }
    return regions[0];
}

void UtilitairePhonetiqueModule::CreeConvertisseur(std::unique_ptr<dicophono::ConvertisseurPhonetique> &convertisseur,
                                                   ContextePerso const &contexte) const
{
    convertisseur = std::make_unique<ConvertisseurPhonetiqueModule>(contexte, langue);
}

dicophono::Syllabation *UtilitairePhonetiqueModule::DonneSyllabation() const
{
    if (module.DonneLangue() == eLangue::Francais) {
        return dicophono::SyllabationFR::Commun();
    }
    return dicophono::SyllabationEN::Commun();
}

void UtilitairePhonetiqueModule::CreeContexteTraduction(std::shared_ptr<dicophono::ContexteTraduction> &contexteTraduction,
                                                        ContextePerso const &contexte,
                                                        nbk::ChaineN const &transcription) const
{
    contexteTraduction = std::make_shared<dicophono::ContexteTraduction>(transcription, DonneRegionUtilisateur(contexte));
}

bool UtilitairePhonetiqueModule::AccepteClefPourRegion(ContextePerso const &contexte, uint32_t, uint8_t,
                                                       uint8_t noRegion) const
{
    return noRegion == 0 || noRegion == DonneRegionUtilisateur(contexte).PreteBitDeRegion();
}

} // namespace modules
