/*
 * Puts a language's phonetic tables behind the dicophono interfaces. At construction the utility
 * turns the table's regions into region objects, then describes each phoneme in both alphabets.
 * Converters made by the utility borrow those descriptions through a plain pointer, so they must
 * not outlive it. With a translation context, a conversion reads a whole sound at the current
 * position, records its description in the context and moves the position; without one, it
 * converts just the text it is given. The user's region, worked out from the context, decides
 * which keys are accepted and which region a translation context starts with.
 */
#include "modules/common/lexical/ServicesPhonetiquesModule.h"

#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/phonetics/Syllabation.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

namespace {

nbk::ChaineN Chaine(std::u16string const &texte)
{
    return nbk::ChaineN(std::u16string_view(texte));
}

// Keeps the source text, decoded from UTF-8 and not localised; DonneRegionLocalisee is the one
// that goes through Localiser.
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

DescriptionsPhonemes::DescriptionsPhonemes(LanguePhonetique const &langue_,
                                           std::vector<dicophono::RegionPhonetique> const &regions)
    : langue(langue_)
{
    // A phoneme written with one character is its own code; the longer ones take successive codes
    // from kPremierCodeCompose in table order. With "a", "bc", "d", "ef", the codes are 'a',
    // kPremierCodeCompose, 'd' and kPremierCodeCompose + 1, so reordering the table changes the
    // composed codes.
    char16_t compose = kPremierCodeCompose;
    for (LanguePhonetique::Phoneme const &p : langue.phonemes) {
        char16_t const code = p.donnee.size() == 1 ? p.donnee[0] : compose++;
        dicophono::RegionPhonetique const *region = nullptr;
        for (dicophono::RegionPhonetique const &r : regions) {
            // Region bit 0 means the phoneme belongs to no particular region, and the pointer then
            // stays null.
            if (p.region != 0 && r.PreteBitDeRegion() == p.region) {
                region = &r;
            }
        }
        std::u16string const api = langue.versApi ? langue.versApi(p.donnee) : std::u16string(p.donnee);
        // A spelling given by the table wins over the conversion function; with neither, the
        // data's own notation is shown.
        std::u16string const maison =
            p.maison ? std::u16string(p.maison)
                     : (langue.versMaison ? langue.versMaison(p.donnee) : std::u16string(p.donnee));
        // Exactly one description is added per phoneme, in table order: Lis uses the same index
        // for both lists, so no phoneme may be skipped here.
        descriptions.emplace_back(code, p.type, Chaine(api), Chaine(maison), nbk::ChaineN(p.exemple), region);
    }
}

dicophono::InfoPhoneme const *DescriptionsPhonemes::PourCode(char16_t code) const
{
    for (dicophono::InfoPhoneme const &d : descriptions) {
        if (d.code == code) {
            return &d;
        }
    }
    return nullptr;
}

// Reads the sound that starts at position, the longest phoneme that matches winning: with "t" and
// "ts" in the table, "tsa" read at 0 gives "ts" and a length of 2. Between equal lengths the first
// in the table stays, and an empty notation never matches. When nothing matches, the result is
// null and the length 0. The pointer returned belongs to this object.
dicophono::InfoPhoneme const *DescriptionsPhonemes::Lis(std::u16string_view texte, size_t position,
                                                       size_t &longueur) const
{
    dicophono::InfoPhoneme const *meilleur = nullptr;
    longueur = 0;
    if (position >= texte.size()) {
        return nullptr;
    }
    for (size_t i = 0; i < langue.phonemes.size(); ++i) {
        std::u16string_view const d = langue.phonemes[i].donnee;
        if (d.size() > longueur && texte.substr(position, d.size()) == d) {
            meilleur = &descriptions[i];
            longueur = d.size();
        }
    }
    // The joined signs that follow are counted in the sound's length, so that they travel with it;
    // syllable marks and other marks take none.
    if (meilleur != nullptr && meilleur->type != dicophono::InfoPhoneme::kMarqueSyllabe
        && meilleur->type != dicophono::InfoPhoneme::kAutreMarque) {
        while (position + longueur < texte.size()
               && langue.signesJoints.find(texte[position + longueur]) != std::u16string_view::npos) {
            ++longueur;
        }
    }
    return meilleur;
}

ConvertisseurPhonetiqueModule::ConvertisseurPhonetiqueModule(ContextePerso const &contexte,
                                                             LanguePhonetique const &langue_,
                                                             DescriptionsPhonemes const *descriptions_)
    : ConvertisseurPhonetique(contexte), langue(langue_), descriptions(descriptions_)
{
}

bool ConvertisseurPhonetiqueModule::DonneInfoSymbole(char16_t symbole,
                                                     std::shared_ptr<dicophono::InfoPhoneme> &description)
{
    dicophono::InfoPhoneme const *d = descriptions ? descriptions->PourCode(symbole) : nullptr;
    if (d == nullptr) {
        return false;
    }
    // The caller gets its own copy, which stays valid after the descriptions are gone.
    description = std::make_shared<dicophono::InfoPhoneme>(*d);
    return true;
}

nbk::ChaineN ConvertisseurPhonetiqueModule::ConvertitEnContexte(char16_t c, dicophono::ContexteTraduction &contexte,
                                                                bool api)
{
    // The context's objects describe the latest conversion only; they stay empty when no phoneme
    // is recognised.
    contexte.PreteObjets().Vide();
    std::u16string_view const texte = contexte.PreteTexte().Prete();
    uint64_t const position = contexte.DonnePosition();
    std::u16string_view lu(&c, 1);
    // The text is read only if it really holds c at the current position; otherwise c is converted
    // alone and the position does not move.
    if (descriptions != nullptr && position < texte.size() && texte[position] == c) {
        size_t longueur = 0;
        if (dicophono::InfoPhoneme const *d = descriptions->Lis(texte, position, longueur)) {
            contexte.PreteObjets().Ajoute(std::make_shared<dicophono::InfoPhoneme>(*d));
            lu = texte.substr(position, longueur);
            // The position is left on the sound's last character, so a caller that steps on by one
            // reaches the next sound: a sound of 2 characters at 3 leaves it at 4. A recognised
            // sound has a length of at least 1, so the position never goes back.
            contexte.MetsPosition(position + longueur - 1);
        }
    }
    std::function<std::u16string(std::u16string_view)> const &conversion = api ? langue.versApi : langue.versMaison;
    return conversion ? Chaine(conversion(lu)) : nbk::ChaineN(lu);
}

nbk::ChaineN ConvertisseurPhonetiqueModule::ConvertitCaractereAPI(
    char16_t c, std::shared_ptr<dicophono::ContexteTraduction> contexte)
{
    if (contexte) {
        return ConvertitEnContexte(c, *contexte, true);
    }
    return langue.versApi ? Chaine(langue.versApi(std::u16string_view(&c, 1))) : nbk::ChaineN(std::u16string_view(&c, 1));
}

nbk::ChaineN ConvertisseurPhonetiqueModule::ConvertitCaractereMaison(
    char16_t c, std::shared_ptr<dicophono::ContexteTraduction> contexte)
{
    if (contexte) {
        return ConvertitEnContexte(c, *contexte, false);
    }
    return langue.versMaison ? Chaine(langue.versMaison(std::u16string_view(&c, 1)))
                             : nbk::ChaineN(std::u16string_view(&c, 1));
}

nbk::ChaineN ConvertisseurPhonetiqueModule::ConvertitAPI(nbk::ChaineN const &transcription)
{
    // The whole transcription goes through the conversion in one call, with no phoneme look-up; a
    // language without a conversion gets it back unchanged.
    return langue.versApi ? Chaine(langue.versApi(transcription.Prete())) : transcription;
}

nbk::ChaineN ConvertisseurPhonetiqueModule::ConvertitMaison(nbk::ChaineN const &transcription)
{
    return langue.versMaison ? Chaine(langue.versMaison(transcription.Prete())) : transcription;
}

UtilitairePhonetiqueModule::UtilitairePhonetiqueModule(ModuleLangue &module_, LanguePhonetique const &langue_)
    : module(module_), langue(langue_), neutre(Region(langue_.neutre, langue_.autresRegions))
{
    // The regions must be complete before the descriptions are built, since each phoneme's region
    // is searched for by its bit in this vector and passed on as a pointer to its element.
    for (LanguePhonetique::Region const &r : langue.regions) {
        regions.push_back(Region(r, langue.autresRegions));
    }
    descriptions = std::make_unique<DescriptionsPhonemes>(langue, regions);
}

dicophono::RegionPhonetique const &UtilitairePhonetiqueModule::DonneRegion(uint64_t position) const
{
    // Any position past the end gives the neutral region, so a language without regions needs no
    // special case.
    return position < regions.size() ? regions[position] : neutre;
}

dicophono::RegionPhonetique UtilitairePhonetiqueModule::DonneRegionLocalisee(ContextePerso const &contexte,
                                                                          uint64_t position) const
{
    LanguePhonetique::Region const &r = position < langue.regions.size() ? langue.regions[position] : langue.neutre;
    auto const texte = [&](ChaineLocalisable const &t) {
        // An empty text gives an empty string directly, without a call to Localiser.
        return t.Chaine().empty() ? nbk::ChaineN() : nbk::ChaineN(Localiser(contexte, t));
    };
    return dicophono::RegionPhonetique(r.bit, nbk::ChaineN(r.identificateur), texte(r.nomLong), texte(r.pourNote),
                                       texte(langue.autresRegions));
}

// The neutral region is tried last. When the name is unknown, region is left as the caller passed
// it.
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
    // The choice goes by position: for English, the "uk" spelling preference takes the second
    // region of the table and anything else the first. The order of the regions in the language's
    // table therefore matters.
    if (module.DonneLangue() == eLangue::Anglais && regions.size() > 1
        && module.DonneRegionGraphies(contexte) == nbk::ChaineN(u"uk")) {
        return regions[1];
    }
    return regions[0];
}

void UtilitairePhonetiqueModule::CreeConvertisseur(std::unique_ptr<dicophono::ConvertisseurPhonetique> &convertisseur,
                                                   ContextePerso const &contexte) const
{
    convertisseur = std::make_unique<ConvertisseurPhonetiqueModule>(contexte, langue, descriptions.get());
}

dicophono::Syllabation *UtilitairePhonetiqueModule::DonneSyllabation() const
{
    if (module.DonneLangue() == eLangue::Francais) {
        return dicophono::SyllabationFR::Commun();
    }
    // Every language other than French is syllabified with the English rules.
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
    // A key with region 0 is valid everywhere; otherwise its number must equal the bit of the
    // user's region. For a user whose bit is 2, keys marked 0 and 2 pass and a key marked 1 does
    // not. The two unnamed parameters play no part.
    return noRegion == 0 || noRegion == DonneRegionUtilisateur(contexte).PreteBitDeRegion();
}

} // namespace modules
