// One displayed line of the advanced-search page as XML: the word or the
// group shown under one form, its other forms, rhymes with phonetics and sound
// files, the definition and the value of each criterion of the query.

#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/PageRechercheAvancee.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/forms/IndexRechercheAvancee.h"
#include "libparlance/search/EchappementRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

using namespace xmlra;

namespace {

// Engine data for an element's text: its markup and entities kept.
UniChaine EchappeDonnee(nbk::ChaineN const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(T(texte), false, false, false);
}

// The number passes through int on its way to the format, so callers must keep to the int range
// although the parameter is wider.
UniChaine Decimal(int64_t n)
{
    return UniChaine().Format(kNumero, static_cast<int>(n));
}

// Null for an empty pointer and for a word of another class, so each caller has to test the result
// before using it.
MotRechercheAvanceeImpl *Impl(MotRAPtr const &mot)
{
    return dynamic_cast<MotRechercheAvanceeImpl *>(mot.get());
}

// The category texts' common beginning, taken word by word: a word with
// nothing in common empties it and the next word starts it again.
nbk::ChaineN CategorieCommune(nbk::ListeT<MotRAPtr> const &groupe)
{
    std::u16string commune;
    for (MotRAPtr const &w : groupe) {
        std::u16string_view const categ = w->Categ().second.Prete();
        if (commune.empty())
            commune.assign(categ);
        // Counts the UTF-16 units shared with the text kept so far. For "nom masculin" followed by
        // "nom féminin", n stops at 4 and "nom " remains, with the blank that NettoieBlancs is
        // given at the end. The first word compares with its own copy and so is kept whole.
        std::size_t n = 0;
        while (n < commune.size() && n < categ.size() && commune[n] == categ[n])
            ++n;
        commune.resize(n);
    }
    nbk::ChaineN c{std::u16string_view(commune)};
    c.NettoieBlancs();
    return c;
}

// The value-10 numbers (senses) of a word of the library's class.
nbk::ListeT<uint32_t> const *NumerosDefinitions(MotRAPtr const &mot)
{
    MotRechercheAvanceeImpl const *impl = Impl(mot);
    // The presence of the dynamic value is checked before it is read, since a word need not carry
    // a sense list.
    if (impl == nullptr || !impl->PossedeValDyn(eTypeIdentValDynamique::ListeNoSens))
        return nullptr;
    nbk::ListeT<uint32_t> const &liste = impl->Valeur(eTypeIdentValDynamique::ListeNoSens).ValeurListeEntierss();
    // An empty list is reported like a missing one, so DonneXMLMot opens its element only when
    // there is at least one number to put in it.
    return liste.EstVide() ? nullptr : &liste;
}

} // namespace

// The word supplies the identifiers, language and highlights and must not be null, while the form
// and category to show are chosen by the caller. The group serves only to add the sense numbers of
// its words; an empty group is fine.
UniChaine ResultatsRechercheAvanceePriveeGenerique::DonneXMLMot(nbk::ChaineN const &forme, nbk::ChaineN const &categ,
                                                                MotRAPtr const &mot,
                                                                nbk::ListeT<MotRAPtr> const &groupe) const
{
    nbk::ChaineN const &sansAffixe = mot->FormeSansAffixe();
    // The form without affix, when there is one, goes into the attribute and the keys. The visible
    // text further down still uses the form received.
    nbk::ChaineN const &f = sansAffixe.EstVide() ? forme : sansAffixe;
    MotRechercheAvanceeImpl const *impl = Impl(mot);
    UniChaine const attrForme = EchappeAttributRA(f);
    UniChaine const attrCateg = EchappeAttributRA(categ);
    // These stay empty for a word that is not of the library's class, and the opening element is
    // then written with empty values.
    UniChaine idMot, idFlexion, fragment;
    if (impl != nullptr) {
        idMot = EchappeAttributRA(impl->DonneClePrimaire(kClePrimaireMot, f));
        idFlexion = EchappeAttributRA(impl->DonneClePrimaire(kClePrimaireFormeFlechie, f));
        fragment = EchappeAttributRA(impl->DonneIdentificateurMot(f, false).FragmentEncoday());
    }
    UniChaine const langue = EchappeAttributRA(NomLangue::CodeISO(mot->Langue()));
    UniChaine xml;
    // The texts are passed by address, so they must be named variables that live through the call,
    // and their order and types must match the format.
    xml.Format(kDebutMot, &attrForme, &attrCateg, &idMot, &idFlexion, &fragment, static_cast<int>(mot->DicoPerso()),
               &langue);
    if (typeRecherche == 2)
        xml += T(ColorieChaineAnagramme(lettresAnagramme, forme, anagrammeAvecAccents));
    else if (mot->DicoPerso())
        // A personal dictionary's word is the user's own text: it may carry no markup.
        xml += XMLGenerateurOuvrageImpl::EchappeTexteExterne(T(forme));
    else
        xml += EchappeDonnee(forme);
    xml += kFinMot;

    nbk::ListeT<unsigned int> const &nosMots = mot->NosMotsSurligner();
    if (!nosMots.EstVide()) {
        xml += kDebutNoMotsSurlignes;
        bool premier = true;
        for (unsigned int n : nosMots) {
            if (!premier)
                xml += UniChaine(u",");
            premier = false;
            xml += Decimal(n);
        }
        xml += kFinNoMotsSurlignes;
    }
    // The element depends on the shown word alone: if it has no sense numbers, those of the group
    // are not written either.
    if (nbk::ListeT<uint32_t> const *nosDefs = NumerosDefinitions(mot)) {
        xml += kDebutNoDefsSurlignes;
        // The lambda shares this flag by reference across its calls, so the comma carries over
        // from one list to the next: 3,5 followed by 7 gives "3,5,7". Numbers are written as they
        // come, without removing repeats.
        bool premier = true;
        auto ajoute = [&](nbk::ListeT<uint32_t> const &liste) {
            for (uint32_t n : liste) {
                if (!premier)
                    xml += UniChaine(u",");
                premier = false;
                xml += Decimal(n);
            }
        };
        ajoute(*nosDefs);
        for (MotRAPtr const &w : groupe)
            if (nbk::ListeT<uint32_t> const *autres = NumerosDefinitions(w))
                ajoute(*autres);
        xml += kFinNoDefsSurlignes;
    }
    return xml;
}

// The first word of the line decides the rhymes, the detail and the criteria values. The group
// adds its other forms, its rhymes and, for some queries, its definitions, and may supply the word
// shown as heading. An empty group means a word displayed on its own.
UniChaine ResultatsRechercheAvanceePriveeGenerique::DonneXMLUnMotResultat(Ligne const &ligne) const
{
    MotRAPtr const &m = ligne.first;
    nbk::ListeT<MotRAPtr> const &g = ligne.second;
    UniChaine xml(kDebutResultat);
    if (g.EstVide()) {
        xml += DonneXMLMot(m->Forme(), m->Categ().second, m, g);
    } else {
        // Two candidates are gathered in one pass: r is the last form of the group that is not
        // inflected, s the shortest form. Their words start at m, so neither is ever null.
        nbk::ChaineN r, s;
        MotRAPtr rw = m, sw = m;
        for (MotRAPtr const &w : g) {
            if (!w->EstFormeFlechie()) {
                r = w->Forme();
                rw = w;
            }
            nbk::ChaineN const &fw = w->Forme();
            // The shortest form, the locale's order telling forms of one length apart.
            if (s.EstVide() || fw.Longueur() < s.Longueur() ||
                (fw.Longueur() == s.Longueur() && triLocale.Compare(s, fw) > 0)) {
                s = fw;
                sw = w;
            }
        }
        // The order of these tests is the priority of the heading. A verb under filter 7, without
        // the rhyme variants, shows its own form even if the loop found an uninflected one.
        // Otherwise a non-empty r is kept, which is why the next branch has no body, and only then
        // do the remaining filters choose between the shortest form and the index.
        if (AFiltre(7) && !AFiltre(kCritereRAVariantesRimes) && m->EstVerbe()) {
            r = m->Forme();
            rw = m;
        } else if (!r.EstVide()) {
        } else if (AFiltre(14) && !AFiltre(6)) {
            r = s;
            rw = sw;
        } else if (!AFiltre(kCritereRAVariantesRimes) && !AFiltre(13) && !AFiltre(12) && ctrl != nullptr) {
            // The index is borrowed and must be handed back under the same dictionary identifier,
            // so no early exit may be added before the release. When it supplies a form, rw is
            // left alone and the identifiers still come from that word.
            if (IndexRechercheAvancee *index = ctrl->PrendsIndexRechercheAvanceeSelonIdent(m->IdentDico())) {
                r = index->FormeCanoniquePourNoMot(m->NoMot());
                ctrl->LibereIndexRechercheAvanceeSelonIdent(m->IdentDico(), index);
            }
            // An entry the index cannot name keeps the group's shortest form.
            if (r.EstVide()) {
                r = s;
                rw = sw;
            }
        } else {
            // Reached with filters 12, 13 or the rhyme variants, or without a controller: the
            // index is not consulted and the shortest form serves.
            r = s;
            rw = sw;
        }
        // The category passed is the beginning common to the group, not that of rw, because the
        // heading stands for all its words.
        xml += DonneXMLMot(r, CategorieCommune(g), rw, g);

        // Starting the list with r keeps the heading out of its own other forms: with the heading
        // "aller" and the group aller, va, va, vais, only va and vais are written. These are
        // views, not copies, so r must not change until the loop has ended.
        std::vector<std::u16string_view> vues{r.Prete()};
        UniChaine formes;
        for (MotRAPtr const &w : g) {
            std::u16string_view const f = w->Forme().Prete();
            bool deja = false;
            for (std::u16string_view v : vues)
                deja = deja || v == f;
            if (deja)
                continue;
            vues.push_back(f);
            UniChaine const valeur = EchappeAttributRA(w->Forme());
            formes += UniChaine().Format(kFormeFlechie, &valeur);
        }
        // The enclosing element is written only if some form differs from the heading.
        if (!formes.EstVide()) {
            xml += kDebutFormesFlechies;
            xml += formes;
            xml += kFinFormesFlechies;
        }
    }

    ContextePerso &contexte = DonneContextePerso();
    // The test looks at the first word only, so a group whose first word has no rhyme gets no
    // rhyme block, whatever its other words hold.
    if (!m->Rimes().EstVide()) {
        // A local copy, so that merging the group's rhymes leaves the word's own set unchanged.
        MotRechercheAvancee::EnsembleRimes rimes = m->Rimes();
        for (MotRAPtr const &w : g)
            for (EntreeRimeRA const &e : w->Rimes())
                rimes.Insere(e);
        // The word is asked for a converter first, and the language module only if that gave none.
        // If both fail, the phonetic text is written unconverted.
        MotRechercheAvanceeImpl const *impl = Impl(m);
        std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
        if (impl != nullptr)
            convertisseur = impl->CreeConvertisseurPhonetique(contexte);
        UniChaine dossier;
        if (LibparlanceAbs *module = DonneModuleDeLangue(m->Langue()))
            if (dicophono::UtilitairePhonetique *utilitaire = module->DonneServicesPhonetiques()) {
                if (!convertisseur)
                    utilitaire->CreeConvertisseur(convertisseur, contexte);
                dossier = T(utilitaire->DonneRegionUtilisateur(contexte).PreteIdentificateur());
            }
        PrefsLingPub const &prefs = contexte.DonnePrefs();
        bool const audio = prefs.DonnePermetAccesPrononciation() && !prefs.DesactiverAudioDico();
        xml += kDebutRimes;
        for (EntreeRimeRA const &e : rimes) {
            // The list stays empty when the word has no syllable count or is not of the library's
            // class. The entry then writes no rhyme element, though the surrounding block is still
            // opened and closed.
            nbk::ListeT<std::pair<nbk::ChaineN, nbk::ChaineN>> syllabes;
            if (m->NbSyllabes() != 0 && impl != nullptr)
                impl->DonnePhonetiqueSyllabee(e.phonetiqueAvecSeparateurs, e.phonetique, syllabes);
            for (auto const &[phonetique, fichier] : syllabes) {
                nbk::ChaineN const maison = convertisseur ? convertisseur->ConvertitMaison(phonetique) : phonetique;
                nbk::ChaineN const api = convertisseur ? convertisseur->ConvertitAPI(phonetique) : phonetique;
                // The folder and the name as the sound path writes them, so that no
                // name climbs out of the folder.
                std::pair<UniChaine, UniChaine> cheminAudio;
                if (audio) {
                    std::u16string const chemin(
                        dicophono::DonneCheminPrononciationRime(dossier, T(fichier)).Texte());
                    std::size_t const barre = chemin.find(u'/');
                    // The end of the name leaves out the last four units of the path. For
                    // "ab/cdef.xyz", of length 11, the slash is at 2 and fin is 7, which gives the
                    // folder "ab" and the name "cdef". A path without a slash leaves both parts
                    // empty.
                    std::size_t const fin = chemin.size() >= 4 ? chemin.size() - 4 : chemin.size();
                    if (barre != std::u16string::npos && barre <= fin) {
                        cheminAudio.first = UniChaine(std::u16string_view(chemin).substr(0, barre));
                        cheminAudio.second = UniChaine(std::u16string_view(chemin).substr(barre + 1, fin - barre - 1));
                    }
                }
                xml += kDebutRime;
                // One element per notation, home first. The same value fills the flag in the
                // format and selects the text, so the two cannot disagree.
                for (int estMaison : {1, 0}) {
                    if (audio) {
                        UniChaine const dossierSur = EchappeAttributRA(cheminAudio.first);
                        UniChaine const fichierSur = EchappeAttributRA(cheminAudio.second);
                        xml += UniChaine().Format(kDebutPhonAudio, estMaison, &dossierSur, &fichierSur);
                    } else {
                        xml += UniChaine().Format(kDebutPhon, estMaison);
                    }
                    xml += EchappeDonnee(estMaison ? maison : api);
                    xml += kFinPhon;
                }
                xml += kFinRime;
            }
        }
        xml += kFinRimes;
    }

    // No detail element at all without this interface. With it, a word of another class still gets
    // the element, but empty.
    if (rovavo != nullptr) {
        xml += UniChaine().Format(kDebutDetail, &kTypeDetailDefinition);
        if (MotRechercheAvanceeImpl *impl = Impl(m)) {
            // Under filter 19 the history takes the place of the definition, and the group's
            // definitions are not consulted.
            if (AFiltre(19)) {
                xml += EchappeDonnee(impl->Historique(contexte, rovavo));
            } else {
                std::u16string texte(impl->Definition(contexte, rovavo).Prete());
                if (AFiltre(3) || AFiltre(11) || AFiltre(4) || AFiltre(18) || AFiltre(5)) {
                    // Holds the last definition added, so only repeats that follow one another are
                    // dropped: if the word has A and the group A, B, A, the text becomes A • B •
                    // A. Empty definitions are passed over without a separator.
                    std::u16string d = texte;
                    for (MotRAPtr const &w : g) {
                        MotRechercheAvanceeImpl *wi = Impl(w);
                        if (wi == nullptr)
                            continue;
                        std::u16string const def(wi->Definition(contexte, rovavo).Prete());
                        if (!def.empty() && def != d) {
                            texte += u"\u00A0\u2022\u00A0";
                            texte += def;
                            d = def;
                        }
                    }
                }
                xml += EchappeDonnee(nbk::ChaineN(std::u16string_view(texte)));
            }
        }
        xml += kFinDetail;
    }

    xml += kDebutCriteresResultat;
    // Values are read from the first word only, even for a group, and a criterion that has no
    // value still gets its line.
    auto ligneCritere = [&](unsigned int n) {
        UniChaine const type = Decimal(n);
        UniChaine const etiq = EchappeAttributRA(EnumCritereAIdentCritere(n));
        UniChaine const valeur = EchappeAttributRA(DonneValeurPourCritere(m, n));
        xml += UniChaine().Format(n == 6 ? kCritereResultatNbLettres : kCritereResultat, &type, &etiq, &valeur);
    };
    // The criteria skipped here get no line from this loop, yet some have already acted above: 19
    // switches the detail to the history and the rhyme variants weigh on the choice of heading.
    for (auto const &[n, filtre] : commun->filtres) {
        if (n == 1 || n == 2 || n == 19 || n == kCritereRAVariantesRimes || n == kCritereRARimes ||
            n == kCritereRANonAlpha || n == kCritereRAFormesCanoniques)
            continue;
        ligneCritere(n);
    }
    // This line depends on the heading criterion of the page, not on the filters of the query.
    if (noCritereEntete == static_cast<int32_t>(kCritereRADefinitionContient))
        ligneCritere(kCritereRADefinitionContient);
    // Added to each result whatever the query filters on, after the lines of the other criteria.
    ligneCritere(9999);
    xml += kFinCriteresResultat;
    xml += kFinResultat;
    return xml;
}
