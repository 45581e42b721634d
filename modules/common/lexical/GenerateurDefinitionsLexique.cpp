/*
 * Fills the article of a lexicon word with its headword, inflected forms and homophones, and
 * answers the engine's questions on marks, locutions and regions. RemplisVedette sets the
 * headword, then AjouteFormes matches the entry's readings against the language's table of kinds
 * and adds each chosen form to the inherited morphologie. AjouteHomophones completes a form before
 * it is added and packs each homophone's word number and form rank into one identifier.
 * DonnePhonetiquesHomophone later unpacks that identifier to query the phonetic index. When the
 * lexicon, the homophones data or the index is absent, the step that needs it adds nothing.
 */
#include "modules/common/lexical/GenerateurDefinitionsLexique.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "libparlance/personal/Phonetique.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/phonetics/IndexDicoPhonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "modules/common/lexical/PrononciationsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

namespace {

// The forms of one kind a page lists at most: a lexicon's spelling variants
// of one inflection are few, and the column stays readable.
constexpr std::size_t kFormesParTypeMax = 4;

// A kind of the language's table, its rank its place in the table.
class DescripteurLangue : public DescripteurMorpho {
public:
    int32_t DonneRang() const override { return rang; }
    int32_t rang = 0;
};

} // namespace

GenerateurDefinitionsLexique::GenerateurDefinitionsLexique(ContextePerso const &contexte, ModuleLangue &module,
                                                           InterfaceRovavoImpl *interface)
    : XMLGenerateurDefinitionsImpl(contexte), module(module), interface(interface)
{
    // May be null: the homophone methods test it before use and then do without region names and
    // syllabation.
    utilitairePhonetique = module.DonneServicesPhonetiques();
}

GenerateurDefinitionsLexique::~GenerateurDefinitionsLexique() = default;

void GenerateurDefinitionsLexique::RemplisVedette(MotResultatImpl const &mot)
{
    // Set before the headword, since the next call passes the censorship flag along with the link
    // record.
    MetsVedetteCensuree(mot.EstCensurable());
    MetsVedette(MotHomographePourLien(interface, mot, mot.NumeroMotParent()), EstVedetteCensuree());
    // A personal dictionary numbers its words on its own, so its number would pick an unrelated
    // lexicon entry. Zero and negative numbers stop here too, as the cast to unsigned would turn
    // -1 into 4294967295.
    if (mot.NoMot() > 0 && !mot.VientDeDicoPerso())
        AjouteFormes(mot, static_cast<uint32_t>(mot.NoMot()));
}

void GenerateurDefinitionsLexique::AjouteFormes(MotResultatImpl const &mot, uint32_t noEntree)
{
    lexique::Lexique const *lex = module.DonneLexique();
    if (lex == nullptr)
        return;
    std::optional<lexique::Lexique::Entree> const entree = lex->EntreePourNo(noEntree);
    if (!entree)
        return;
    // The lists built below hold pointers into this vector, so it must not grow or change once
    // FormesEntree has filled it.
    std::vector<lexique::Lexique::Lecture> lectures;
    lex->FormesEntree(noEntree, 0, lectures);
    UniChaine const reference(entree->lemme);
    std::vector<TypeFlexionLangue> const &types = TypesFlexion();
    for (std::size_t rang = 0; rang < types.size(); ++rang) {
        TypeFlexionLangue const &type = types[rang];
        if (type.categorie != entree->categorie)
            continue;
        // The forms used everywhere first; a regional spelling only when the
        // kind has no other.
        std::vector<lexique::Lexique::Lecture const *> partout, ailleurs;
        for (lexique::Lexique::Lecture const &l : lectures) {
            // With traits 0b0011 and exclus 0b0100, a reading of 0b1011 is kept, 0b0001 lacks a
            // required bit and 0b0111 has an excluded one.
            if ((l.traits & type.traits) != type.traits || (l.traits & type.exclus) != 0 || !AccepteForme(l.forme))
                continue;
            auto &liste = l.region == lexique::Region::Partout ? partout : ailleurs;
            // Several readings can share a spelling. The first one met stays, and its frequency
            // class is the one given to the form.
            if (std::none_of(liste.begin(), liste.end(), [&](auto const *x) { return x->forme == l.forme; }))
                liste.push_back(&l);
        }
        std::vector<lexique::Lexique::Lecture const *> const &choisies = partout.empty() ? ailleurs : partout;
        if (choisies.empty())
            continue;
        auto descripteur = std::make_shared<DescripteurLangue>();
        // The rank counts the whole table, kinds of other categories included: if rows 0 and 1
        // belong to another category, the first kind shown here has rank 2.
        descripteur->rang = static_cast<int32_t>(rang);
        descripteur->noType = type.noType;
        descripteur->identifiant = UniChaine(type.identifiant, UniChaine::kCodageUTF8, -1);
        descripteur->etiquette = LocaliseLing(type.etiquette, "Étiquette d'une forme fléchie de la vedette");
        descripteur->etiquetteSimple = descripteur->etiquette;
        descripteur->etiquetteLongue = descripteur->etiquette;
        descripteur->chainePrefixale = type.chainePrefixale;
        for (std::size_t k = 0; k < choisies.size() && k < kFormesParTypeMax; ++k) {
            auto morpho = std::make_shared<Morphologie>(UniChaine(choisies[k]->forme), &morphologie,
                                                        choisies[k]->classeFrequence, 0, 0);
            morpho->descripteur = descripteur;
            morpho->Init(reference, &mot, false);
            // Has to come before the move below, which leaves morpho null.
            AjouteHomophones(*morpho, noEntree);
            morphologie.AjouteMorpho(std::move(morpho));
        }
    }
}

void GenerateurDefinitionsLexique::AjouteHomophones(Morphologie &morpho, uint32_t noEntree)
{
    lexique::Lexique const *lex = module.DonneLexique();
    DonneesHomophones const *donnees = module.DonneHomophones();
    if (lex == nullptr || donnees == nullptr)
        return;
    int const indice = IndiceFormeDansMot(*lex, noEntree, morpho.forme.Texte());
    // A form is named by an 8-bit rank within its word. One that is not found, or ranks above 255,
    // gets no homophones rather than those of a truncated rank.
    if (indice < 0 || indice > 0xFF)
        return;
    uint8_t const indiceForme = static_cast<uint8_t>(indice);
    // The regions of the language (its neutral one aside): a homophone heard
    // in all of them is heard everywhere.
    uint32_t toutes = 0;
    if (utilitairePhonetique)
        for (dicophono::RegionPhonetique const &r : DonneAutresRegions())
            if (r.PreteBitDeRegion() > 0 && r.PreteBitDeRegion() < 8)
                toutes |= 1u << r.PreteBitDeRegion();
    std::set<std::pair<std::u16string, std::u16string>> vus;
    for (Homophone const &h : HomophonesDeForme(*donnees, *lex, noEntree, indiceForme)) {
        std::vector<std::u16string> const formes = FormesDuMot(*lex, h.noMot);
        if (h.indiceForme >= formes.size())
            continue;
        UniChaine region;
        // The region text stays empty when bit 0 is set or all known regions are covered. With
        // toutes = 0b0110, regions 0b0110 gives no text, while 0b0010 names region 1 alone.
        if ((h.regions & 1u) == 0 && (toutes == 0 || (h.regions & toutes) != toutes)) {
            for (uint8_t no = 1; no < 8; ++no) {
                dicophono::RegionPhonetique r;
                if ((h.regions & (1u << no)) == 0 || utilitairePhonetique == nullptr ||
                    !utilitairePhonetique->DonneRegionPourNo(no, r))
                    continue;
                if (!region.EstVide())
                    region += UniChaine(u", ");
                region += DonneLieuRegion(r);
            }
        }
        // Two words written alike (a noun and a preposition "vers") are one
        // homophone for the reader.
        if (!vus.emplace(formes[h.indiceForme], region.Texte()).second)
            continue;
        HomophoneMorpho homophone;
        homophone.motHomophone = UniChaine(formes[h.indiceForme]);
        homophone.regionHomophone = region;
        // Word 300 with form rank 2 gives 300 * 256 + 2 = 76802. DonnePhonetiquesHomophone relies
        // on this layout.
        homophone.idMotHomophone = (static_cast<uint64_t>(h.noMot) << 8) | h.indiceForme;
        morpho.AjouteHomophone(std::move(homophone));
    }
}

std::vector<UniChaine> GenerateurDefinitionsLexique::DonnePhonetiquesHomophone(HomophoneMorpho const &homophone) const
{
    // The homophone's transcriptions as the page shows the form's own (the
    // phonetic part reads the same index with the same display option), so
    // that a legend finds the words said like its transcription.
    constexpr uint32_t kOptionAffichage = 3;
    std::vector<UniChaine> phonetiques;
    dicophono::IndexDicoPhonetique const *index = module.DonneIndexDicoPhonetique();
    ContextePerso const *contexte = DonneContextePerso();
    uint64_t const noMot = homophone.idMotHomophone >> 8;
    // The upper bound keeps the cast to 32 bits below from turning an oversized number into
    // another word's.
    if (index == nullptr || contexte == nullptr || noMot == 0 || noMot > UINT32_MAX)
        return phonetiques;
    uint8_t const indiceForme = static_cast<uint8_t>(homophone.idMotHomophone & 0xFF);
    nbk::ListeT<dicophono::PhonetisationAffichage> enregistrements;
    index->PhonetisationsPourNoMot(*contexte, static_cast<uint32_t>(noMot), enregistrements, false,
                                   utilitairePhonetique ? utilitairePhonetique->DonneSyllabation() : nullptr,
                                   kOptionAffichage);
    // The index answers for the whole word, so only the records of the homophone's own form are
    // kept.
    for (dicophono::PhonetisationAffichage const &r : enregistrements)
        if (r.noFlexion == indiceForme)
            phonetiques.emplace_back(r.phonetique);
    return phonetiques;
}

bool GenerateurDefinitionsLexique::EstNonPertinentSelonMarques(Marques const &marques)
{
    std::set<int32_t> const &nonPertinentes = MarquesNonPertinentes();
    // One matching mark is enough; a sense without marks stays pertinent.
    return std::any_of(marques.begin(), marques.end(), [&](Marque const &m) {
        return m.type == Marque::kDomaine || m.type == Marque::kTresFamilier || nonPertinentes.count(m.noMarque);
    });
}

bool GenerateurDefinitionsLexique::EstLocutionASurlignerSelonLangue(UniChaine const &texte) const
{
    // Case, accents and the kind of apostrophe or blank aside.
    return !locutionASurligner.EstVide() &&
           texte.Egal(locutionASurligner, UniChaine::kMalgrayAccent | UniChaine::kMalgrayCasse |
                                              UniChaine::kMalgrayBlancsEtPonct);
}

void GenerateurDefinitionsLexique::ConvertitMarquesMorpho(Marques const &marques, Marques &sortie)
{
    // The output is replaced, not extended, so marques and sortie must be two distinct objects.
    sortie.clear();
    for (Marque const &m : marques)
        if (!m.cachee)
            sortie.push_back(m);
}

UniChaine GenerateurDefinitionsLexique::DonneLieuRegion(dicophono::RegionPhonetique const &region) const
{
    return UniChaine(region.PreteChaineLongue());
}

} // namespace modules
