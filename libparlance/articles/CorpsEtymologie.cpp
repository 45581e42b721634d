// The etymology body that the definitions and history articles embed: one
// "etymologie" element per record, its own words, its etymons with their
// languages, senses, foreign inflections and decompositions, and the markers of
// uncertainty, influence and affixes.

#include <string>

#include "libcorekit/settings/DLocale.h"

#include "libparlance/articles/XMLGenerateurEtymologie.h"

namespace {

using diacro::Langue;
using diacro::MotSimple;
using diacro::Parrain;
using diacro::Sens;
using InfoEtym = diacro::InfoEtymologieUtilisateur;

// Writes the etymology records of liste as XML into the buffer that PreteXML lends, and can tell
// beforehand whether the long form would add anything. DonneCorpsXML empties the buffer and starts
// GenereEtymologie, which writes a record's own words and passes its three lists of etymons to
// GenereListeDeParrainsEtymologie; that one calls the writers of languages, words, inflections and
// decompositions. They all append to the same buffer, so the order of calls is the order of the
// elements. The small predicates read flag bits and certainty to choose markers, and
// AInfoDePlusFormeAuLong walks the same data without writing.
UniChaine EnUniEtym(nbk::ChaineN const &texte)
{
    return UniChaine(std::u16string_view(texte.Prete()));
}

// For element text only: the last two options, which AttributEtym turns on, are off here, so the
// result does not belong in an attribute.
UniChaine EchappeEtym(nbk::ChaineN const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(EnUniEtym(texte), false, false, false);
}

UniChaine EchappeNettoyeEtym(nbk::ChaineN const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(EnUniEtym(texte), false, false, false).NettoieBlancs();
}

// Attribute values of the data: never able to close their attribute.
UniChaine AttributEtym(UniChaine const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(texte, false, true, true);
}

// The index is the one from IndexDico. A language flagged 0x0010 is the dictionary's own at index
// 0 and foreign at index 1; 0x0100 is the reverse.
bool EstDeLaLangueEtym(Langue const &langue, int index)
{
    return ((langue.drapeaux & 0x0010) && index == 0) || ((langue.drapeaux & 0x0100) && index == 1);
}

bool JamaisEmprunteEtym(Langue const &langue, int index)
{
    return (langue.drapeaux & (0x0004 | 0x0001 | 0x0080)) || EstDeLaLangueEtym(langue, index);
}

// Any non-zero certainty counts as uncertain. An etymon without words answers true, which is why
// the marker is written only after a test that there are words.
bool ToutIncertainEtym(Parrain const &p)
{
    for (uint64_t i = 0; i < p.mots.Taille(); ++i)
        if (p.mots[i].certitude == 0)
            return false;
    return true;
}

// Each word needs at least one of the bits, not all of them: with 0x0006, a word flagged 0x0002
// beside one flagged 0x0004 gives true. An empty list gives true as well.
bool TousAvecBitEtym(Parrain const &p, uint16_t bits)
{
    for (uint64_t i = 0; i < p.mots.Taille(); ++i)
        if (!(p.mots[i].drapeaux & bits))
            return false;
    return true;
}

// Unlike the two tests above, an empty list answers false, so a record without main etymons never
// gets the group marker.
bool EtymonsPrincipauxIncertainsEtym(InfoEtym const &info)
{
    if (info.parrains.EstVide())
        return false;
    for (uint64_t i = 0; i < info.parrains.Taille(); ++i)
        if (!ToutIncertainEtym(info.parrains[i]))
            return false;
    return true;
}

// Certainty plays no part here, unlike in SeulEtymonVideIncertainEtym. The size tests come before
// the accesses at index 0 and make them valid.
bool OrigineInconnueEtym(InfoEtym const &info)
{
    if (!info.mots.EstVide() || !info.parrainsLies.EstVide() || info.parrains.Taille() != 1)
        return false;
    Parrain const &p = info.parrains[0];
    return p.sens.Taille() == 1 && p.sens[0].sens.EstVide() && p.mots.Taille() == 1 && p.mots[0].forme.EstVide();
}

// Looks only at the main etymons, so it can hold for a record that has own words or linked
// etymons; GenereEtymologie then leaves out the empty etymon and writes the rest.
bool SeulEtymonVideIncertainEtym(InfoEtym const &info)
{
    if (info.parrains.Taille() != 1)
        return false;
    Parrain const &p = info.parrains[0];
    return p.mots.Taille() == 1 && p.mots[0].forme.EstVide() && p.mots[0].certitude == 1 && p.sens.Taille() == 1 &&
           p.sens[0].sens.EstVide();
}

// A null sense counts as an empty one. The certainty must be exactly 1, not merely non-zero.
bool MotVideEtym(Parrain::MotParrain const &mot, Sens const *sens)
{
    return mot.forme.EstVide() && (!sens || sens->sens.EstVide()) && mot.certitude == 1;
}

// Bit 0x0008 lifts the first group of exclusions, but not the one in drapeaux2. Flags 0x0002 mean
// no link, 0x000A a link, and 0x000A with drapeaux2 at 0x0001 no link again.
bool SansLienEtym(MotSimple const &mot)
{
    return (!(mot.drapeaux & 0x0008) && ((mot.drapeaux & (0x0002 | 0x0004 | 0x0010)) || (mot.drapeaux2 & 0x0040))) ||
           (mot.drapeaux2 & 0x0001);
}

// The empty case is excluded first because the loop alone would answer true for it.
bool ContractionEtym(InfoEtym const &info)
{
    if (info.mots.EstVide())
        return false;
    for (uint64_t i = 0; i < info.mots.Taille(); ++i)
        if (!(info.mots[i].drapeaux & 0x0080))
            return false;
    return true;
}

bool CompositionEtym(InfoEtym const &info)
{
    if (info.mots.Taille() < 2)
        return false;
    for (uint64_t i = 0; i < info.mots.Taille(); ++i) {
        MotSimple const &m = info.mots[i];
        // Taken together, 0x0002 or 0x0004 rules a word out in either case, while 0x0010 does so
        // only without 0x0008: 0x0010 fails and 0x0018 passes. Bit 0x0040 of drapeaux2 exempts the
        // word from both tests.
        bool const a = (m.drapeaux & 0x0008) && (m.drapeaux & 0x0006);
        bool const b = !(m.drapeaux & 0x0008) && (m.drapeaux & 0x0016);
        if (!(m.drapeaux2 & 0x0040) && (a || b))
            return false;
    }
    return true;
}

// The emptiness test must come first, since back() on an empty string is undefined; the same goes
// for front() below.
bool FinitParTiretEtym(UniChaine const &t)
{
    return !t.Texte().empty() && t.Texte().back() == u'-';
}

bool CommenceParTiretEtym(UniChaine const &t)
{
    return !t.Texte().empty() && t.Texte().front() == u'-';
}

} // namespace

XMLGenerateurEtymologieImpl::XMLGenerateurEtymologieImpl(ContextePerso const &contexte)
    : XMLGenerateurOuvrageImpl(contexte)
{
}

// Emptying the buffer first lets the method be called again without returning the previous body
// twice.
UniChaine XMLGenerateurEtymologieImpl::DonneCorpsXML()
{
    PreteXML() = UniChaine();
    MetsTypePage(kPageArticle);
    GenereEtymologie();
    return PreteXML();
}

// Every language other than English gives 0, which GenereLangue treats as French. The value is
// also cast to eLangueDiacro there, so it must stay in step with that enumeration.
int XMLGenerateurEtymologieImpl::IndexDico() const
{
    return liste.langue == diacro::eLangueDiacroAnglais ? 1 : 0;
}

void XMLGenerateurEtymologieImpl::GenereEtymologie()
{
    UniChaine &xml = PreteXML();
    uint64_t const nb = liste.Taille();
    UniChaine element;
    for (uint64_t n = 0; n < nb; ++n) {
        InfoEtym const &info = liste[n];
        // A single record carries no number; two records get nb="1" and nb="2".
        xml += nb < 2 ? UniChaine(u"<etymologie>") : element.Format(u"<etymologie nb=\"%d\">", n + 1);
        // This branch closes the element itself, because continue skips the closing tag at the end
        // of the loop.
        if (OrigineInconnueEtym(info)) {
            xml += UniChaine(u"<est_origine_inconnue/>\n</etymologie>\n");
            continue;
        }
        bool const u = EtymonsPrincipauxIncertainsEtym(info);
        bool const motsPropres = !info.mots.EstVide();
        // Own words that are not analysable come before the etymons; analysable ones are written
        // after the main etymons, further down. The two conditions exclude each other, so the
        // words appear once.
        if (motsPropres && !info.analysable) {
            xml += ContractionEtym(info)   ? UniChaine(u"<info type=\"contraction\">")
                   : CompositionEtym(info) ? UniChaine(u"<info type=\"composition\">")
                                           : UniChaine(u"<info>");
            for (uint64_t i = 0; i < info.mots.Taille(); ++i)
                GenereMotSimpleEtymologie(info.mots[i], 0);
            xml += UniChaine(u"</info>\n");
        }
        bool const seulVide = SeulEtymonVideIncertainEtym(info);
        if (!seulVide) {
            if (u)
                xml += UniChaine(u"<etymons_incertains/>\n");
            if (info.drapeaux & 0x0001)
                xml += UniChaine(u"<fonds_primitif/>\n");
            // The last argument says whether something already precedes the etymons, which is the
            // case only when the own words were written above.
            GenereListeDeParrainsEtymologie(info.parrains, UniChaine(), u, motsPropres && !info.analysable);
        }
        if (motsPropres && info.analysable) {
            xml += UniChaine(u"<info type=\"analysable\">");
            for (uint64_t i = 0; i < info.mots.Taille(); ++i)
                GenereMotSimpleEtymologie(info.mots[i], 0);
            xml += UniChaine(u"</info>\n");
        }
        // False only when there are no own words and the lone empty etymon was left out, which
        // happens when linked etymons kept the record from being of unknown origin. The next list
        // then opens the text and its first marker takes the capitalised form.
        bool const suite = motsPropres || !seulVide;
        GenereListeDeParrainsEtymologie(info.parrainsIntermediaires, UniChaine(u"inter"), u, suite);
        GenereListeDeParrainsEtymologie(info.parrainsLies, UniChaine(u"lie_a"), u, suite);
        xml += UniChaine(u"</etymologie>\n");
    }
}

// The parameter suite is a local copy that turns true after the first word written, so later
// etymons of the same list get the lower-case marker. With premierIncertain, the first etymon has
// no marker of its own, as the uncertainty is announced for the group.
void XMLGenerateurEtymologieImpl::GenereListeDeParrainsEtymologie(nbk::ListeC<Parrain> const &parrains,
                                                                   UniChaine const &type, bool premierIncertain,
                                                                   bool suite)
{
    UniChaine &xml = PreteXML();
    UniChaine const aType = AttributEtym(type);
    UniChaine element;
    // Captures suite by reference, so each call sees its current value: min once text precedes,
    // maj at the start.
    auto marqueur = [&]() { xml += suite ? UniChaine(u"<incertain min=\"\"/>\n") : UniChaine(u"<incertain maj=\"\"/>\n"); };
    for (uint64_t k = 0; k < parrains.Taille(); ++k) {
        Parrain const &p = parrains[k];
        bool const premierEtIncertain = k == 0 && premierIncertain;
        uint64_t const nW = p.mots.Taille();
        uint64_t const nL = p.langues.Taille();
        uint64_t const nS = p.sens.Taille();
        bool const toutIncertain = ToutIncertainEtym(p);
        bool const influence = TousAvecBitEtym(p, 0x0040);
        // Only the last word is examined. The test on nW also protects the index, since nW - 1
        // would wrap around at zero.
        bool const decomposition = nW > 0 && (p.mots[nW - 1].drapeaux & 0x0200);
        xml += UniChaine(u"<etymon>");
        if (nW > 0 && influence)
            xml += UniChaine(u"<etymons_influences/>\n");
        // The general marker is in the else branch because the decomposition receives
        // toutIncertain and writes its own.
        if (decomposition) {
            // Without a language or a sense, the decomposition has nothing to explain.
            if (nL > 0 && nS > 0)
                GenereMotSimpleDecompositionEtymon(p.mots[nW - 1], p.langues[nL - 1], p.sens[nS - 1], toutIncertain);
        } else if (nW > 0 && toutIncertain && !premierEtIncertain) {
            marqueur();
        }
        if (p.typeCoordination == 1 || p.typeCoordination == 2) {
            if (nW > 0 && TousAvecBitEtym(p, 0x0006))
                xml += UniChaine(u"<etymons_affixes/>\n");
            // A single language or sense is shared by all the words; several are paired with the
            // words by position, and the loop stops when a list runs out. With three words, one
            // language and three senses, the language stays the same and the sense follows i. With
            // no sense at all, the loop stops before the first word.
            Langue const *langue = nL == 1 ? &p.langues[0] : nullptr;
            Sens const *sens = nS == 1 ? &p.sens[0] : nullptr;
            for (uint64_t i = 0; i < nW; ++i) {
                Parrain::MotParrain const &w = p.mots[i];
                if (nS != 1) {
                    if (i >= nS)
                        break;
                    sens = &p.sens[i];
                }
                if (nL > 1) {
                    if (i >= nL)
                        break;
                    langue = &p.langues[i];
                }
                bool const vide = MotVideEtym(w, sens);
                // With several languages the element opens before the language, so each word
                // encloses its own. With one or none it opens after, at the second test on nL. An
                // empty word skips that second test and must therefore open here; each path opens
                // the element exactly once.
                if (nL > 1 || vide)
                    xml += element.Format(u"<parrain type=\"%s\">", &aType);
                if (vide) {
                    xml += UniChaine(u"<est_origine_inconnue/>\n");
                } else {
                    // Marks one uncertain word among certain ones; if all are uncertain, the
                    // marker was already handled at the level of the etymon.
                    if (w.certitude == 1 && !premierEtIncertain && !toutIncertain)
                        marqueur();
                    // A shared language is written before the first word only. A decomposition is
                    // excluded because it writes the language itself.
                    if (nL > 0 && (i == 0 || nL > 1) && !decomposition && langue)
                        GenereLangue(*langue, influence);
                    if (nL < 2)
                        xml += element.Format(u"<parrain type=\"%s\">", &aType);
                    GenereMotSimpleEtymologie(w, w.certitude);
                    // A shared sense follows the last word, whereas separate senses each follow
                    // their own.
                    if (sens && (i + 1 == nW || nS > 1)) {
                        // Without a foreign language, a sense that merely repeats the word's form
                        // is left out; with one, it is shown even when identical.
                        bool const montre = (nL > 0 && langue && !EstDeLaLangueEtym(*langue, IndexDico())) ||
                                            w.forme.Prete() != sens->sens.Prete();
                        if (montre) {
                            xml += UniChaine(u"<sens_etymologie>") + EchappeNettoyeEtym(sens->sens) +
                                   UniChaine(u"</sens_etymologie>\n");
                            if (!sens->significationSens.EstVide())
                                xml += UniChaine(u"<signification_sens>") + EchappeNettoyeEtym(sens->significationSens) +
                                       UniChaine(u"</signification_sens>\n");
                        }
                    }
                    if (sens)
                        GenereMotSimpleFlexionEtymologie(w, *sens);
                }
                xml += UniChaine(u"</parrain>\n");
                suite = true;
                // Three words with typeCoordination 2 give a comma after the first, "et" after the
                // second and nothing after the third; with 1, the second separator is "ou".
                if (i + 1 < nW)
                    xml += i + 2 < nW                 ? UniChaine(u"<virgule/>\n")
                           : p.typeCoordination == 2 ? UniChaine(u"<et/>\n")
                                                     : UniChaine(u"<ou/>\n");
            }
        }
        xml += UniChaine(u"</etymon>\n");
    }
}

// The influence option changes only the short introduction of the long name; the abridged and
// simple blocks do not receive it.
void XMLGenerateurEtymologieImpl::GenereLangue(Langue const &langue, bool influence)
{
    UniChaine &xml = PreteXML();
    int const index = IndexDico();
    auto const dico = static_cast<diacro::eLangueDiacro>(index);
    UniChaine const code = LangueHrefSelonLangue(index == 1 ? eLangue::Anglais : eLangue::Francais);
    UniChaine const nomLong = AttributEtym(EnUniEtym(langue.nomLong));
    UniChaine element;
    // The number goes through a signed 32-bit type before being widened for the format, so
    // 0xFFFFFFFF is printed as -1.
    xml += element.Format(u"<langue langueGuide=\"%s\" idArticle=\"%d\" surligner=\"%s\">", &code,
                          static_cast<int64_t>(static_cast<int32_t>(langue.noArticle)), &nomLong);
    if (langue.drapeaux & 0x0001)
        xml += UniChaine(u"<categorie_origine/>\n");
    if (langue.drapeaux & 0x0008)
        xml += UniChaine(u"<affixe/>\n");
    if (langue.drapeaux & 0x0004)
        xml += UniChaine(u"<abreviation/>\n");
    if (JamaisEmprunteEtym(langue, index))
        xml += UniChaine(u"<jamais_emprunt/>\n");
    auto bloc = [&](char16_t const *nom, nbk::ChaineN const &texte, nbk::ChaineN const &courte,
                    nbk::ChaineN const &longue) {
        UniChaine const c = AttributEtym(EnUniEtym(courte));
        // The first letter is capitalised before escaping; afterwards, the first character could
        // be the start of an entity instead of a letter.
        UniChaine const cMaj = AttributEtym(EnUniEtym(courte).DonneChaineMajusculiseePremiereLettre());
        UniChaine const l = AttributEtym(EnUniEtym(longue));
        UniChaine const lMaj = AttributEtym(EnUniEtym(longue).DonneChaineMajusculiseePremiereLettre());
        UniChaine const n(nom);
        xml += element.Format(u"<%s intro_courte=\"%s\" intro_courte_maj=\"%s\" intro_longue=\"%s\" "
                              u"intro_longue_maj=\"%s\">",
                              &n, &c, &cMaj, &l, &lMaj);
        // A language's name is never markup.
        xml += XMLGenerateurOuvrageImpl::EchappeChaineBrute(EnUniEtym(texte), false, true, false);
        xml += element.Format(u"</%s>\n", &n);
    };
    bloc(u"long", langue.nomLong, langue.DonneIntroduction(langue.nomLong, dico, true, false, influence),
         langue.DonneIntroductionEmprunt(langue.nomLong, dico, false));
    nbk::ChaineN const abregee = langue.DonneIntroAbregee(dico);
    // There is only one abridged introduction, so it fills both the short and the long attributes.
    bloc(u"abregay", langue.nomAbrege, abregee, abregee);
    bloc(u"simple", langue.langueSimple.nom, langue.DonneIntroCourteSimple(dico), langue.DonneIntroLongueSimple(dico));
    xml += UniChaine(u"</langue>\n");
}

// The displayed text is chosen in layers, each replacing the one before: the form, the inflected
// value, the display form, then the form with parentheses. Moving a step changes which one wins
// when several flags are set.
void XMLGenerateurEtymologieImpl::GenereMotSimpleEtymologie(MotSimple const &mot, int)
{
    UniChaine &xml = PreteXML();
    UniChaine affiche = EnUniEtym(mot.forme);
    if (mot.drapeaux & 0x0800)
        affiche = EnUniEtym(mot.valeurFlexion);
    if (mot.drapeaux2 & 0x0020) {
        UniChaine const avant = affiche;
        affiche = EnUniEtym(mot.formeAffichage);
        // The display form replaces the text along with its hyphen, so the hyphen is put back on
        // the side where it was: "re-" with the display form "ré" gives "ré-".
        if (FinitParTiretEtym(avant))
            affiche += UniChaine(u"-");
        else if (CommenceParTiretEtym(avant))
            affiche = UniChaine(u"-") + affiche;
    }
    // Bit 0x0008 of drapeaux2 means that the intervals belong to the inflected value;
    // GenereMotSimpleFlexionEtymologie applies them in that case.
    if ((mot.drapeaux & 0x0080) && !(mot.drapeaux2 & 0x0008))
        affiche = EnUniEtym(diacro::DonneFormeAvecParentheses(mot.forme, mot.intervalles));
    UniChaine const categorie = AttributEtym(EnUniEtym(mot.categorie));
    UniChaine const introMaj = AttributEtym(EnUniEtym(mot.introCategorie));
    UniChaine const introMin = AttributEtym(EnUniEtym(mot.introCategorie).Minusculise());
    // Compares the stored form, not the displayed text, so the hyphen and parenthesis steps do not
    // affect the recognition of the headword.
    bool const vedette = EnUniEtym(mot.forme) == PreteMotHomographe().Graphie();
    UniChaine element;
    if (SansLienEtym(mot)) {
        xml += vedette ? element.Format(u"<mot_etymologie categorie=\"%s\" intro_categorie_min=\"%s\" "
                                        u"intro_categorie_maj=\"%s\">",
                                        &categorie, &introMin, &introMaj)
                       : UniChaine(u"<mot_etymologie>");
    } else {
        // Words that reach this point with 0x0002 or 0x0004 also have 0x0008, since SansLienEtym
        // would otherwise have sent them to the other branch.
        UniChaine const &typeLien = (mot.drapeaux & 0x0006) ? kVoirMotRedirectionDef : kVoirMotRedirectionReste;
        UniChaine const fragment = AttributEtym(mot.fragment);
        UniChaine const idMot = AttributEtym(mot.idMot);
        UniChaine const idFlexion = AttributEtym(mot.idMotFlexion);
        if (vedette) {
            xml += element.Format(u"<mot_etymologie fragment=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\" type=\"%s\" "
                                  u"categorie=\"%s\" intro_categorie_min=\"%s\" intro_categorie_maj=\"%s\">",
                                  &fragment, &idMot, &idFlexion, &typeLien, &categorie, &introMin, &introMaj);
        } else {
            // The attribute is written in all cases and left empty when the category does not need
            // to be told apart.
            UniChaine const ambi = (mot.drapeaux2 & 0x0010) ? categorie : UniChaine();
            xml += element.Format(u"<mot_etymologie fragment=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\" type=\"%s\" "
                                  u"categ_ambi=\"%s\">",
                                  &fragment, &idMot, &idFlexion, &typeLien, &ambi);
        }
    }
    xml += EchappeChaineBrute(affiche, false, false, false).NettoieBlancs();
    if (mot.drapeaux & 0x0400)
        xml += UniChaine(u"<explication_etymon_etranger type=\"abreviation\">") + EchappeEtym(mot.explication) +
               UniChaine(u"</explication_etymon_etranger>\n");
    xml += UniChaine(u"</mot_etymologie>\n");
}

// Does nothing without bit 0x0100, so the caller can call it for any word that has a sense.
void XMLGenerateurEtymologieImpl::GenereMotSimpleFlexionEtymologie(MotSimple const &mot, Sens const &sens)
{
    if (!(mot.drapeaux & 0x0100))
        return;
    UniChaine &xml = PreteXML();
    xml += UniChaine(u"<flexion_etrangere>");
    if (EnUniEtym(mot.typeFlexion) == UniChaine(u"génitif"))
        xml += UniChaine(u"<affiche_forme_canonique_et_flexion_etrangere/>\n");
    xml += UniChaine(u"<intro_type_flexion>") + EchappeEtym(mot.introTypeFlexion) +
           UniChaine(u"</intro_type_flexion>\n");
    xml += UniChaine(u"<type_flexion>") + EchappeEtym(mot.typeFlexion) + UniChaine(u"</type_flexion>\n");
    nbk::ChaineN const valeur = (mot.drapeaux2 & 0x0008)
                                    ? diacro::DonneFormeAvecParentheses(mot.valeurFlexion, mot.intervalles)
                                    : mot.valeurFlexion;
    xml += UniChaine(u"<valeur_flexion>") + EchappeEtym(valeur) + UniChaine(u"</valeur_flexion>\n");
    // The comparison uses the raw inflected value, not the one with parentheses, so a translation
    // that just repeats it is left out.
    if (!sens.traductionFlexion.EstVide() && sens.traductionFlexion.Prete() != mot.valeurFlexion.Prete())
        xml += UniChaine(u"<traduction>") + EchappeEtym(sens.traductionFlexion) + UniChaine(u"</traduction>\n");
    xml += UniChaine(u"</flexion_etrangere>\n");
}

// The caller passes the last word, language and sense of the etymon. The uncertainty marker is
// always the lower-case one, because it follows other text in the same element.
void XMLGenerateurEtymologieImpl::GenereMotSimpleDecompositionEtymon(MotSimple const &mot, Langue const &langue,
                                                                      Sens const &sens, bool toutIncertain)
{
    UniChaine &xml = PreteXML();
    xml += UniChaine(u"<explication_etymon_etranger type=\"decomposition\">");
    GenereLangue(langue, false);
    xml += UniChaine(u"<chaine_non_decomposee>") + EchappeEtym(mot.forme) + UniChaine(u"</chaine_non_decomposee>\n");
    xml += UniChaine(u"<chaine_etrangere>") + EchappeEtym(mot.explication) + UniChaine(u"</chaine_etrangere>\n");
    xml += UniChaine(u"<traduction>") + EchappeEtym(sens.traduction) + UniChaine(u"</traduction>\n");
    if (toutIncertain)
        xml += UniChaine(u"<incertain min=\"\"/>\n");
    xml += UniChaine(u"</explication_etymon_etranger>\n");
}

// Stops at the first detail found. Its pairing of words, languages and senses mirrors
// GenereListeDeParrainsEtymologie, so a change to the rules there must be repeated here. An empty
// list answers false.
bool XMLGenerateurEtymologieImpl::AInfoDePlusFormeAuLong() const
{
    int const index = IndexDico();
    for (uint64_t n = 0; n < liste.Taille(); ++n) {
        InfoEtym const &info = liste[n];
        if (!info.parrainsLies.EstVide() || !info.parrainsIntermediaires.EstVide() || ContractionEtym(info) ||
            (info.drapeaux & 0x0001))
            return true;
        bool const incertains = EtymonsPrincipauxIncertainsEtym(info);
        for (uint64_t k = 0; k < info.parrains.Taille(); ++k) {
            Parrain const &p = info.parrains[k];
            uint64_t const nL = p.langues.Taille();
            uint64_t const nS = p.sens.Taille();
            if (TousAvecBitEtym(p, 0x0040))
                return true;
            Langue const *langue = nL == 1 ? &p.langues[0] : nullptr;
            Sens const *sens = nS == 1 ? &p.sens[0] : nullptr;
            for (uint64_t j = 0; j < p.mots.Taille(); ++j) {
                Parrain::MotParrain const &w = p.mots[j];
                if (nS != 1) {
                    if (j >= nS)
                        break;
                    sens = &p.sens[j];
                }
                if (nL > 1) {
                    if (j >= nL)
                        break;
                    langue = &p.langues[j];
                }
                bool const vide = MotVideEtym(w, sens);
                // The same positions at which the list writer introduces a language: the first
                // word, or each word when there are several languages.
                if (nL > 0 && langue && (j == 0 || nL > 1)) {
                    if (!vide && (langue->langueSimple.nom.Prete() != langue->nomLong.Prete() ||
                                  (langue->drapeaux & 0x0008)))
                        return true;
                    // Concerns only the very first word of the record's main etymons, when no own
                    // words come before it. Analysable own words do not prevent this, since they
                    // are written after the etymons. Uncertainty, the 0x0004 and 0x0080 flags or
                    // the dictionary's own language each rule it out.
                    if (!vide && j == 0 && k == 0 && (info.mots.EstVide() || info.analysable) && !incertains &&
                        w.certitude != 1 && !(langue->drapeaux & (0x0004 | 0x0080)) &&
                        !EstDeLaLangueEtym(*langue, index))
                        return true;
                }
                // A foreign inflection (0x0100) or a decomposition (0x0200) counts even when the
                // word itself is empty.
                if (w.drapeaux & (0x0100 | 0x0200))
                    return true;
            }
        }
    }
    return false;
}
