// The phoneme legends of the definitions article: the entries a form's
// pronunciations give (each phoneme with the converter's description), and the
// legend document of one pronunciation, with the notes of the regions where
// its phonemes are mostly heard and of the guide's phoneme articles.

#include <algorithm>
#include <memory>
#include <set>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/entry/InfoPhoneme.h"
#include "libparlance/entry/Phonetique.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

bool AlphabetInternational(ContextePerso const *contexte)
{
    return contexte && static_cast<int32_t>(contexte->DonnePrefs().DonneAlphabetPhonetique()) == 2;
}

} // namespace

void Impl::RemplisPhonetiquePhonemesLangue(bool principal, UniChaine const &transcription, LegendePhonemes &legende,
                                           bool api) const
{
    ContextePerso const *contexte = DonneContextePerso();
    if (utilitairePhonetique == nullptr || contexte == nullptr)
        return;
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    utilitairePhonetique->CreeConvertisseur(convertisseur, *contexte);
    if (!convertisseur)
        return;
    nbk::ChaineN const texte(transcription.Texte());
    std::shared_ptr<dicophono::ContexteTraduction> lecture;
    utilitairePhonetique->CreeContexteTraduction(lecture, *contexte, texte);
    if (!lecture)
        lecture = std::make_shared<dicophono::ContexteTraduction>(texte);
    // A phoneme heard twice in the word is explained once.
    std::set<char16_t> vus;
    for (LegendePhonemes::value_type const &e : legende)
        vus.insert(e.first.code);
    uint64_t rang = legende.size();
    bool entreParentheses = false;
    std::u16string const &t = transcription.Texte();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (lecture->DonnePosition() != i)
            continue;
        api ? convertisseur->ConvertitCaractereAPI(t[i], lecture) : convertisseur->ConvertitCaractereMaison(t[i], lecture);
        for (std::shared_ptr<dicophono::InfoPhoneme> const &objet : lecture->PreteObjets()) {
            if (!objet || !vus.insert(objet->code).second)
                continue;
            PositionPhoneme position;
            position.position = rang++;
            position.principal = principal ? 1 : 0;
            position.optionnel = entreParentheses ? 1 : 0;
            legende.emplace_back(*objet, position);
        }
        if (t[i] == u'(')
            entreParentheses = true;
        else if (t[i] == u')')
            entreParentheses = false;
        // The converter leaves the position on the last character it read.
        lecture->MetsPosition(lecture->DonnePosition() + 1);
    }
}

void Impl::RemplisLegendesPhonemes(Morphologie &morpho) const
{
    morpho.legendesMaison.clear();
    morpho.legendesAPI.clear();
    for (PhonetisationFlexion const &p : morpho.phonetisations) {
        morpho.legendesMaison.emplace_back();
        morpho.legendesAPI.emplace_back();
        RemplisPhonetiquePhonemesLangue(true, p.phonetique, morpho.legendesMaison.back(), false);
        RemplisPhonetiquePhonemesLangue(true, p.phonetique, morpho.legendesAPI.back(), true);
    }
}

UniChaine Impl::DonneAudiosPhoneme(dicophono::InfoPhoneme const &phoneme, dicophono::RegionPhonetique const &) const
{
    std::u16string fichier(phoneme.exemple.Prete());
    if (fichier.empty())
        return UniChaine();
    std::replace(fichier.begin(), fichier.end(), u' ', u'_');
    return UniChaine(fichier) + UniChaine(u".mp3");
}

void Impl::GenereXMLLegendePhonemes(UniChaine &sortie, LegendePhonemes const &entrees)
{
    ContextePerso const *contexte = DonneContextePerso();
    bool const api = AlphabetInternational(contexte);
    bool const sansAudio = contexte && contexte->DonnePrefs().DesactiverAudioDico();
    dicophono::RegionPhonetique const defaut =
        utilitairePhonetique ? utilitairePhonetique->DonneRegionNeutre() : dicophono::RegionPhonetique();
    dicophono::RegionPhonetique const choisie = utilitairePhonetique && contexte
                                                    ? utilitairePhonetique->DonneRegionUtilisateur(*contexte)
                                                    : dicophono::RegionPhonetique();

    // The main pronunciation's phonemes first, each group by position.
    LegendePhonemes triees(entrees);
    std::sort(triees.begin(), triees.end(), [](EntreeLegende const &a, EntreeLegende const &b) {
        if (a.second.principal != b.second.principal)
            return a.second.principal > b.second.principal;
        return a.second.position < b.second.position;
    });

    std::vector<dicophono::RegionPhonetique> regions;
    std::vector<NotePhoneme> notes;
    UniChaine principaux, autres;
    for (EntreeLegende const &e : triees) {
        dicophono::InfoPhoneme const &info = e.first;
        if (info.exemple.EstVide())
            continue;
        UniChaine const symbole = EchappeTexteExterne(UniChaine(api ? info.symboleAPI : info.symboleMaison));
        UniChaine region;
        if (info.region != nullptr && !(*info.region == defaut)) {
            region = EchappeTexteExterne(DonneLieuRegion(*info.region));
            if (std::none_of(regions.begin(), regions.end(), [&](auto const &r) { return r == *info.region; }))
                regions.push_back(*info.region);
        }
        NotePhoneme const note = DonneNotePhoneme(info);
        if (std::none_of(notes.begin(), notes.end(), [&](NotePhoneme const &n) { return n.article == note.article; }))
            notes.push_back(note);
        UniChaine &cible = e.second.principal ? principaux : autres;
        cible += UniChaine().Format(u"<phoneme apf=\"%s\" region=\"%s\" est_optionnel=\"%d\">", &symbole, &region,
                                    static_cast<int>(e.second.optionnel));
        cible += UniChaine(u"<exemple>") + EchappeTexteExterne(UniChaine(info.exemple)) + UniChaine(u"</exemple>\n");
        if (!sansAudio) {
            UniChaine const fichiers = EchappeTexteExterne(DonneAudiosPhoneme(info, choisie));
            cible += UniChaine().Format(u"<phoneme_liste_audios fichiers=\"%s\"/>", &fichiers);
        }
        cible += UniChaine(u"</phoneme>");
    }

    sortie += UniChaine(u"<legende_phoneme>");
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

    eLangue const langue = PreteMotHomographe().DonneLangue();
    UniChaine const surtout =
        contexte ? static_cast<UniChaine>(Localiser(*contexte, langue, ChaineLocalisable("Surtout", "", "LingL")))
                 : UniChaine(u"Surtout");
    for (dicophono::RegionPhonetique const &r : regions) {
        UniChaine langueGuide, article;
        int32_t const noArticle = DonneArticleGuideRegion(r);
        if (noArticle > 0) {
            langueGuide = LangueHrefSelonLangue(langue);
            article = UniChaine().Format(u"%d", static_cast<int>(noArticle));
        }
        sortie += UniChaine().Format(u"<note_region langueGuide=\"%s\" idArticle=\"%s\" surligner=\"\" >",
                                     &langueGuide, &article);
        sortie += EchappeTexteExterne(surtout + UniChaine(u" ") + UniChaine(r.PreteChainePourNote()));
        sortie += UniChaine(u"</note_region>");
    }
    for (NotePhoneme const &n : notes) {
        if (n.article == 0)
            continue;
        UniChaine const phoneme = EchappeTexteExterne(n.phoneme);
        UniChaine const langueGuide = LangueHrefSelonLangue(langue);
        UniChaine const surligner;
        sortie += UniChaine().Format(
            u"<note_phoneme  phoneme=\"%s\" langueGuide=\"%s\" idArticle=\"%d\" surligner=\"%s\">", &phoneme,
            &langueGuide, static_cast<int>(n.article), &surligner);
        sortie += EchappeTexteExterne(n.texte) + UniChaine(u"</note_phoneme>");
    }
}

UniChaine Impl::DonneXMLLegendePhonetique(int indexMorpho, uint64_t indexPhon, bool ajax)
{
    PreteXML().Vide();
    ajax ? GenereXMLDebutChargementAjax(tcLegendePhonetique) : GenereXMLDebutContenant(tcLegendePhonetique);
    PreteXML() += UniChaine(u"<desactive_surveillance_clic_mot/><contenu_legende_phonetique>");
    std::shared_ptr<Morphologie> morpho;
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
        if (trouvee && n < legendes.size()) {
            UniChaine legende;
            GenereXMLLegendePhonemes(legende, legendes[n]);
            PreteXML() += legende;
        }
    }
    PreteXML() += UniChaine(u"</contenu_legende_phonetique>");
    GenereXMLBasDePage(true);
    ajax ? GenereXMLFinChargementAjax() : GenereXMLFinContenant();
    return PreteXML();
}
