// The phoneme legends of the definitions article: the entries a form's
// pronunciations give (each phoneme with the converter's description), the
// legend of a form's regional variants that closes their bubbles, and the
// legend document of one pronunciation, with the notes of the regions where
// its phonemes are mostly heard and of the guide's phoneme articles, and the
// words that sound like it.

#include <algorithm>
#include <memory>
#include <set>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/InfoPhoneme.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

// Reads phonetic transcriptions through the language's converter into legends kept on the
// Morphologie, then turns those legends into XML. RemplisLegendesPhonemes has to run first: it
// stores one legend per pronunciation and the two regional tables, and the writing methods look
// these up by index or by phoneme code. While phonemes are written, an EtatLegende collects the
// regions and guide notes they name, and GenereXMLNotesLegende writes them afterwards.
// DonneXMLLegendePhonetique is the whole path for one pronunciation, from an emptied XML buffer to
// the closing elements.
bool AlphabetInternational(ContextePerso const *contexte)
{
    return contexte && static_cast<int32_t>(contexte->DonnePrefs().DonneAlphabetPhonetique()) == 2;
}

} // namespace

namespace {

// One phoneme of a transcription as the language's converter reads it.
struct PhonemeLu {
    dicophono::InfoPhoneme info;
    // Set when the phoneme was read between parentheses of the transcription.
    bool optionnel = false;
};

// The phonemes of a transcription in reading order, each time it is heard:
// the converter describes the phoneme at each position it stops on (a
// phoneme written with several characters is read whole). Nothing without
// services, context or converter.
std::vector<PhonemeLu> LisPhonemes(dicophono::UtilitairePhonetique const *utilitaire, ContextePerso const *contexte,
                                   UniChaine const &transcription, bool api)
{
    std::vector<PhonemeLu> lus;
    if (utilitaire == nullptr || contexte == nullptr)
        return lus;
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    utilitaire->CreeConvertisseur(convertisseur, *contexte);
    if (!convertisseur)
        return lus;
    nbk::ChaineN const texte(transcription.Texte());
    std::shared_ptr<dicophono::ContexteTraduction> lecture;
    utilitaire->CreeContexteTraduction(lecture, *contexte, texte);
    // The utility may leave the pointer null; a plain context over the same text then stands in,
    // since the loop uses it without further tests.
    if (!lecture)
        lecture = std::make_shared<dicophono::ContexteTraduction>(texte);
    bool entreParentheses = false;
    std::u16string const &t = transcription.Texte();
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The index visits each character, but the context holds the reading position. If the
        // phoneme begun at 2 ends on 3, the position moves on to 4 and index 3 is passed over.
        // Without the step past the last character read, the position would stay behind the index
        // and the rest of the word would be skipped.
        if (lecture->DonnePosition() != i)
            continue;
        api ? convertisseur->ConvertitCaractereAPI(t[i], lecture) : convertisseur->ConvertitCaractereMaison(t[i], lecture);
        // One position can give several phonemes or none. Each is copied, so the result outlives
        // the converter and its context.
        for (std::shared_ptr<dicophono::InfoPhoneme> const &objet : lecture->PreteObjets())
            if (objet)
                lus.push_back({*objet, entreParentheses});
        // The state changes after the phonemes are stored, so what the converter gives for the
        // closing sign itself still counts as optional. In "a(b)c" read one character at a time, b
        // is optional and c is not. Nesting is not counted: the first closing sign ends the
        // optional part.
        if (t[i] == u'(')
            entreParentheses = true;
        else if (t[i] == u')')
            entreParentheses = false;
        // The converter leaves the position on the last character it read.
        lecture->MetsPosition(lecture->DonnePosition() + 1);
    }
    return lus;
}

} // namespace

// Adds to the legend instead of replacing it. The codes already present are loaded first, so a
// second transcription brings only the phonemes the first did not have.
void Impl::RemplisPhonetiquePhonemesLangue(bool principal, UniChaine const &transcription, LegendePhonemes &legende,
                                           bool api) const
{
    // A phoneme heard twice in the word is explained once.
    std::set<char16_t> vus;
    for (LegendePhonemes::value_type const &e : legende)
        vus.insert(e.first.code);
    // Positions go on from the entries already there: with four entries the next new phoneme gets
    // position 4. A repeated phoneme takes no number, so the added positions have no gaps.
    uint64_t rang = legende.size();
    for (PhonemeLu const &lu : LisPhonemes(utilitairePhonetique, DonneContextePerso(), transcription, api)) {
        if (!vus.insert(lu.info.code).second)
            continue;
        PositionPhoneme position;
        position.position = rang++;
        position.principal = principal ? 1 : 0;
        position.optionnel = lu.optionnel ? 1 : 0;
        legende.emplace_back(lu.info, position);
    }
}

// Rebuilds both legends of each pronunciation from nothing. Repeated transcriptions get their own
// entry too, which keeps legendesMaison[n] and legendesAPI[n] aligned with phonetisations[n];
// DonneXMLLegendePhonetique depends on that alignment.
void Impl::RemplisLegendesPhonemes(Morphologie &morpho) const
{
    morpho.legendesMaison.clear();
    morpho.legendesAPI.clear();
    for (PhonetisationFlexion const &p : morpho.phonetisations) {
        morpho.legendesMaison.emplace_back();
        morpho.legendesAPI.emplace_back();
        // Both calls read the same stored transcription; only the converter's reading method
        // differs. The legend filled is the one just appended, so the two emplace_back calls must
        // come before.
        RemplisPhonetiquePhonemesLangue(true, p.phonetique, morpho.legendesMaison.back(), false);
        RemplisPhonetiquePhonemesLangue(true, p.phonetique, morpho.legendesAPI.back(), true);
    }
    RemplisPhonemesVariantes(morpho);
}

// Fills two tables keyed by phoneme code, one from the plain transcriptions of the regions and one
// from their syllabified forms. The first occurrence of a code wins, in region order and then
// transcription order, so a phoneme heard in regions 0 and 2 keeps the data of region 0.
void Impl::RemplisPhonemesVariantes(Morphologie &morpho) const
{
    VarianteRegionalePhon &v = morpho.variantesRegionales;
    v.phonemesVariantes = VarianteRegionalePhon::TablePhonemes(113, 0.8f);
    v.phonemesSyllabes = VarianteRegionalePhon::TablePhonemes(113, 0.8f);
    auto ajoute = [&](VarianteRegionalePhon::TablePhonemes &table, UniChaine const &transcription, uint64_t cle,
                      bool principal) {
        uint64_t rang = 0;
        for (PhonemeLu const &lu : LisPhonemes(utilitairePhonetique, DonneContextePerso(), transcription, false)) {
            // The position advances for repeated phonemes as well, unlike the ranks of
            // RemplisPhonetiquePhonemesLangue. Codes a, b, a, c give a position 0, b position 1
            // and c position 3.
            uint64_t const position = rang++;
            if (table.Contient(lu.info.code))
                continue;
            PositionPhoneme p;
            p.cleOrdre = cle;
            p.position = position;
            p.principal = principal ? 1 : 0;
            p.optionnel = lu.optionnel ? 1 : 0;
            table.Insere(lu.info.code, p);
        }
    };
    std::vector<dicophono::RegionPhonetique> const regions = DonneAutresRegions();
    for (std::size_t r = 0; r < regions.size(); ++r) {
        for (PhonetisationFlexion const &p : v.DonnePhonetisations(regions[r])) {
            // The region's index serves as the order key, and only the phonemes taken from the
            // first region are marked as principal.
            ajoute(v.phonemesVariantes, p.phonetique, r, r == 0);
            for (UniChaine const &syllabee : p.phonetiquesSyllabees)
                ajoute(v.phonemesSyllabes, syllabee, r, r == 0);
        }
    }
}

// Derives the file name from the phoneme's example word: "mot clef" gives "mot_clef.mp3". An empty
// example gives an empty string and not a bare extension.
UniChaine Impl::DonneAudiosPhoneme(dicophono::InfoPhoneme const &phoneme, dicophono::RegionPhonetique const &) const
{
    std::u16string fichier(phoneme.exemple.Prete());
    if (fichier.empty())
        return UniChaine();
    std::replace(fichier.begin(), fichier.end(), u' ', u'_');
    return UniChaine(fichier) + UniChaine(u".mp3");
}

// What writing one legend gathers: the chosen notation and audio, and the
// regions and notes its phonemes name, each once, for the notes after it.
struct Impl::EtatLegende {
    bool api = false;
    bool sansAudio = false;
    // The neutral region, whose phonemes carry no region mention and bring no region note.
    dicophono::RegionPhonetique defaut;
    dicophono::RegionPhonetique choisie;
    // Regions other than the neutral one, in the order in which the written phonemes first name
    // them.
    std::vector<dicophono::RegionPhonetique> regions;
    // One note per article number, the first phoneme that names the article supplying the text.
    // Notes with article 0 are collected too and passed over at writing.
    std::vector<NotePhoneme> notes;
};

// Works without a context or without the phonetic utility: the notation is then the house one when
// the context is absent, audio stays on, and the regions keep their default value.
Impl::EtatLegende Impl::CommenceLegende() const
{
    EtatLegende etat;
    ContextePerso const *contexte = DonneContextePerso();
    etat.api = AlphabetInternational(contexte);
    etat.sansAudio = contexte && contexte->DonnePrefs().DesactiverAudioDico();
    if (utilitairePhonetique) {
        etat.defaut = utilitairePhonetique->DonneRegionNeutre();
        if (contexte)
            etat.choisie = utilitairePhonetique->DonneRegionUtilisateur(*contexte);
    }
    return etat;
}

void Impl::GenereXMLPhonemeLegende(UniChaine &cible, dicophono::InfoPhoneme const &info,
                                   PositionPhoneme const &position, EtatLegende &etat) const
{
    // A phoneme without an example is left out before its region or note is recorded, so no note
    // refers to a phoneme the legend does not show.
    if (info.exemple.EstVide())
        return;
    UniChaine const symbole = EchappeTexteExterne(UniChaine(etat.api ? info.symboleAPI : info.symboleMaison));
    UniChaine region;
    // A missing region and the neutral region both leave the attribute empty. Another region is
    // always named on the phoneme but is added to the notes only once.
    if (info.region != nullptr && !(*info.region == etat.defaut)) {
        region = EchappeTexteExterne(DonneLieuRegion(*info.region));
        if (std::none_of(etat.regions.begin(), etat.regions.end(), [&](auto const &r) { return r == *info.region; }))
            etat.regions.push_back(*info.region);
    }
    NotePhoneme const note = DonneNotePhoneme(info);
    if (std::none_of(etat.notes.begin(), etat.notes.end(),
                     [&](NotePhoneme const &n) { return n.article == note.article; }))
        etat.notes.push_back(note);
    // Format receives its strings by address, which is why the escaped values are held in named
    // locals.
    cible += UniChaine().Format(u"<phoneme apf=\"%s\" region=\"%s\" est_optionnel=\"%d\">", &symbole, &region,
                                static_cast<int>(position.optionnel));
    cible += UniChaine(u"<exemple>") + EchappeTexteExterne(UniChaine(info.exemple)) + UniChaine(u"</exemple>\n");
    if (!etat.sansAudio) {
        UniChaine const fichiers = EchappeTexteExterne(DonneAudiosPhoneme(info, etat.choisie));
        cible += UniChaine().Format(u"<phoneme_liste_audios fichiers=\"%s\"/>", &fichiers);
    }
    cible += UniChaine(u"</phoneme>");
}

// Must follow the writing of the phonemes, because the state it reads is filled there. Region
// notes come first, then the notes of the guide's phoneme articles.
void Impl::GenereXMLNotesLegende(UniChaine &sortie, EtatLegende const &etat, eLangue langueGuide) const
{
    ContextePerso const *contexte = DonneContextePerso();
    eLangue const langue = PreteMotHomographe().DonneLangue();
    UniChaine const surtout =
        contexte ? static_cast<UniChaine>(Localiser(*contexte, langue, ChaineLocalisable("Surtout", "", "LingL")))
                 : UniChaine(u"Surtout");
    for (dicophono::RegionPhonetique const &r : etat.regions) {
        UniChaine langueHref, article;
        int32_t const noArticle = DonneArticleGuideRegion(r);
        // A region without a guide article still gets its note; only the language and article
        // attributes stay empty, so there is nothing to link to.
        if (noArticle > 0) {
            langueHref = LangueHrefSelonLangue(langueGuide);
            article = UniChaine().Format(u"%d", static_cast<int>(noArticle));
        }
        sortie += UniChaine().Format(u"<note_region langueGuide=\"%s\" idArticle=\"%s\" surligner=\"\" >",
                                     &langueHref, &article);
        sortie += EchappeTexteExterne(surtout + UniChaine(u" ") + UniChaine(r.PreteChainePourNote()));
        sortie += UniChaine(u"</note_region>");
    }
    for (NotePhoneme const &n : etat.notes) {
        // Unlike a region note, a phoneme note without an article is not written at all.
        if (n.article == 0)
            continue;
        UniChaine const phoneme = EchappeTexteExterne(n.phoneme);
        UniChaine const langueHref = LangueHrefSelonLangue(langueGuide);
        UniChaine const surligner;
        sortie += UniChaine().Format(
            u"<note_phoneme  phoneme=\"%s\" langueGuide=\"%s\" idArticle=\"%d\" surligner=\"%s\">", &phoneme,
            &langueHref, static_cast<int>(n.article), &surligner);
        sortie += EchappeTexteExterne(n.texte) + UniChaine(u"</note_phoneme>");
    }
}

void Impl::GenereXMLLegendePhonemes(UniChaine &sortie, LegendePhonemes const &entrees)
{
    // One state serves both groups, so a region or article named by a principal phoneme and by
    // another one yields a single note.
    EtatLegende etat = CommenceLegende();
    // The main pronunciation's phonemes first, each group by position.
    LegendePhonemes triees(entrees);
    // Entries given as principal and position (0,1), (1,5), (1,2) come out as (1,2), (1,5), (0,1).
    // The copy is needed because the legend is received as const.
    std::sort(triees.begin(), triees.end(), [](EntreeLegende const &a, EntreeLegende const &b) {
        if (a.second.principal != b.second.principal)
            return a.second.principal > b.second.principal;
        return a.second.position < b.second.position;
    });
    UniChaine principaux, autres;
    for (EntreeLegende const &e : triees)
        GenereXMLPhonemeLegende(e.second.principal ? principaux : autres, e.first, e.second, etat);

    sortie += UniChaine(u"<legende_phoneme>");
    // The test is on the text produced, not on the entries: when no phoneme has an example, the
    // legend element stays empty. The separator appears only between two groups that both wrote
    // something.
    if (!principaux.EstVide() || !autres.EstVide()) {
        sortie += UniChaine(u"<phonemes type=\"\">") + principaux;
        if (!autres.EstVide()) {
            if (!principaux.EstVide())
                sortie += UniChaine(u"<separateur />");
            sortie += autres;
        }
        sortie += UniChaine(u"</phonemes>");
    }
    sortie += UniChaine(u"</legende_phoneme>");
    GenereXMLNotesLegende(sortie, etat, PreteMotHomographe().DonneLangue());
}

// The tables hold only codes and positions, so each phoneme's description is asked of a converter
// again here. Without a converter the wrapping element is still written, but empty.
void Impl::GenereXMLLegendePhonemePourVariante(Morphologie const &morpho, bool notes, bool syllabes)
{
    PreteXML() += UniChaine(u"<legende_phoneme_sans_titre>");
    VarianteRegionalePhon::TablePhonemes const &table =
        syllabes ? morpho.variantesRegionales.phonemesSyllabes : morpho.variantesRegionales.phonemesVariantes;
    std::vector<std::pair<char16_t, PositionPhoneme>> entrees;
    for (auto const &e : table)
        entrees.emplace_back(e.first, e.second);
    // The place in the word comes before the region: position 1 of region 3 precedes position 2 of
    // region 0. The region's rank only decides between equal positions.
    std::sort(entrees.begin(), entrees.end(), [](auto const &a, auto const &b) {
        if (a.second.position != b.second.position)
            return a.second.position < b.second.position;
        return a.second.cleOrdre < b.second.cleOrdre;
    });
    EtatLegende etat = CommenceLegende();
    UniChaine phonemes;
    ContextePerso const *contexte = DonneContextePerso();
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    if (utilitairePhonetique && contexte)
        utilitairePhonetique->CreeConvertisseur(convertisseur, *contexte);
    if (convertisseur) {
        for (auto const &[code, position] : entrees) {
            std::shared_ptr<dicophono::InfoPhoneme> info;
            if (!convertisseur->DonneInfoSymbole(code, info) || !info)
                continue;
            GenereXMLPhonemeLegende(phonemes, *info, position, etat);
        }
    }
    if (!phonemes.EstVide())
        PreteXML() += UniChaine(u"<phonemes type=\"\">") + phonemes + UniChaine(u"</phonemes>");
    PreteXML() += UniChaine(u"</legende_phoneme_sans_titre>");
    // The flag governs only the notes after the legend; the phonemes are the same either way.
    if (notes)
        GenereXMLNotesLegende(PreteXML(), etat, PreteMotHomographe().DonneLangue());
}

void Impl::GenereXMLHomophones(Morphologie const &morpho, UniChaine const &transcription)
{
    // A homophone the index pronounces otherwise is left out with its
    // duplicates; the others keep their order.
    std::vector<HomophoneMorpho> retenus;
    for (HomophoneMorpho const &h : morpho.homophones) {
        std::vector<UniChaine> const phonetiques = DonnePhonetiquesHomophone(h);
        // The transcription must equal one of the homophone's pronunciations exactly. Testing
        // before anything is written lets an empty result leave no element behind.
        if (std::find(phonetiques.begin(), phonetiques.end(), transcription) != phonetiques.end())
            retenus.push_back(h);
    }
    if (retenus.empty())
        return;
    UniChaine &xml = PreteXML();
    xml += UniChaine(u"<homophones><espace/>");
    for (std::size_t i = 0; i < retenus.size(); ++i) {
        if (i > 0)
            xml += UniChaine(u"<virgule/><espace/>");
        xml += UniChaine(u"<homophone>") + EchappeTexteExterne(retenus[i].motHomophone) + UniChaine(u"</homophone>");
        if (!retenus[i].regionHomophone.EstVide())
            xml += UniChaine(u"<espace/>(<region>") + EchappeTexteExterne(retenus[i].regionHomophone) +
                   UniChaine(u"</region>)");
    }
    xml += UniChaine(u"</homophones>");
}

// Empties the shared XML buffer and writes a complete document into it. The ajax flag chooses the
// opening and must choose the matching closing at the end. An unknown form or pronunciation still
// gives a well-closed document with no legend.
UniChaine Impl::DonneXMLLegendePhonetique(int indexMorpho, uint64_t indexPhon, bool ajax)
{
    PreteXML().Vide();
    ajax ? GenereXMLDebutChargementAjax(tcLegendePhonetique) : GenereXMLDebutContenant(tcLegendePhonetique);
    PreteXML() += UniChaine(u"<desactive_surveillance_clic_mot/><contenu_legende_phonetique>");
    std::shared_ptr<Morphologie> morpho;
    // The index is compared with the form's own number, not with its place in the list, and a
    // negative index finds no form.
    if (indexMorpho >= 0)
        for (auto const &m : morphologie.morphos)
            if (m && m->numero == indexMorpho) {
                morpho = m;
                break;
            }
    if (morpho) {
        // The page numbers the distinct transcriptions of the form.
        std::set<UniChaine> vues;
        uint64_t k = 0;
        uint64_t n = 0;
        bool trouvee = false;
        // Two counters run here: k numbers the distinct transcriptions, n the stored ones. For A,
        // A, B and a requested index of 1, the second A raises only n, and B is found with k at 1
        // and n at 2, so legend 2 is the right one.
        for (PhonetisationFlexion const &p : morpho->phonetisations) {
            if (vues.insert(p.phonetique).second) {
                if (k == indexPhon) {
                    trouvee = true;
                    break;
                }
                ++k;
            }
            ++n;
        }
        std::vector<LegendePhonemes> const &legendes =
            AlphabetInternational(DonneContextePerso()) ? morpho->legendesAPI : morpho->legendesMaison;
        // The bound covers a form whose legends were not filled, or hold fewer entries than its
        // pronunciations.
        if (trouvee && n < legendes.size()) {
            UniChaine legende;
            GenereXMLLegendePhonemes(legende, legendes[n]);
            PreteXML() += legende;
        }
        // A pronunciation the form does not have has no homophones either.
        if (trouvee)
            GenereXMLHomophones(*morpho, morpho->phonetisations[n].phonetique);
    }
    PreteXML() += UniChaine(u"</contenu_legende_phonetique>");
    GenereXMLBasDePage(true);
    ajax ? GenereXMLFinChargementAjax() : GenereXMLFinContenant();
    return PreteXML();
}
