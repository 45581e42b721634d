/*
 * Builds the sentence for one criterion from up to three texts, each escaped before any markup is
 * put around it. The first text leads, the second carries the place "{1}", and the third is the
 * value put in that place. With "commence par", an empty second text and "abc", the result is
 * "commence par abc".
 */
#include "libparlance/search/DescriptionCritereRA.h"

namespace {

UniChaine Echappe(UniChaine texte)
{
    texte.EncodeCaracteresReservesHTML();
    return texte;
}

UniChaine Emphase(UniChaine const &texte, bool emphase)
{
    return emphase ? UniChaine(u"<su>") + texte + UniChaine(u"</su>") : texte;
}

} // namespace

UniChaine ComposeDescriptionCritereRA(FormeLongueCritereRA const &forme, unsigned int critere,
                                      LienFragmentMotRA const *lien)
{
    UniChaine const valeurPlace(u"{1}");
    UniChaine partieA;
    if (!forme.textes[0].EstVide())
        partieA = Emphase(Echappe(forme.textes[0]) + UniChaine(u" "), forme.emphases[0]);

    UniChaine partieB = valeurPlace;
    if (!forme.textes[1].EstVide()) {
        UniChaine texte = Echappe(forme.textes[1]);
        // No space follows a closing apostrophe, so "de l’" and "eau" give "de l’eau".
        if (texte.DernierCar() != u'’')
            texte += UniChaine(u" ");
        // After this, the second part holds a place for the value in every case, which the final
        // replacement counts on.
        if (!texte.Contient(valeurPlace))
            texte += valeurPlace;
        partieB = Emphase(texte, forme.emphases[1]);
    }

    UniChaine partieC;
    if (!forme.textes[2].EstVide()) {
        UniChaine texte = Echappe(forme.textes[2]);
        // The test reads the raw text, before escaping and before the link is added, so the ending
        // falls inside the link.
        if (critere == 19 && forme.textes[2] == u"grec")
            texte += UniChaine(u"que");
        if (lien != nullptr)
            texte = UniChaine(u"<fragment_mot idMot=\"") + Echappe(lien->idMot) + UniChaine(u"\" idMotFlexion=\"") +
                    Echappe(lien->idMotFlexion) + UniChaine(u"\" fragment=\"") + Echappe(lien->fragment) +
                    UniChaine(u"\">") + texte + UniChaine(u"</fragment_mot>");
        partieC = Emphase(texte, forme.emphases[2]);
    }

    // Only the first place of the value is filled: a "{1}" inside the value stays text.
    unsigned int position = 0;
    if (partieB.Contient(valeurPlace, &position, 0)) {
        int const debut = static_cast<int>(position);
        UniChaine phrase;
        phrase.AjouteSousChaine(partieB, 0, debut);
        phrase += partieC;
        phrase.AjouteSousChaine(partieB, debut + valeurPlace.Longueur());
        partieB = phrase;
    }
    return partieA + partieB;
}
