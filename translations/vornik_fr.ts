<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>About</name>
    <message>
        <source>Если вы нашли ошибку в программе или у вас есть идеи по ее развитию сообщите мне на: %1</source>
        <translation>Une erreur ou une idée pour Vornik ? Écrivez-moi : %1</translation>
    </message>
    <message>
        <source>About Vornik</source>
        <translation>À propos de Vornik</translation>
    </message>
    <message>
        <source>Vornik Version 1.03</source>
        <translation>Vornik version 1.03</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AmountBox</name>
    <message>
        <source>Damage or Heal - %1</source>
        <translation>Dégâts ou soins - %1</translation>
    </message>
    <message>
        <source>&amp;Damage (a negative number heals):</source>
        <translation>&amp;Dégâts (un nombre négatif soigne) :</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
</context>
<context>
    <name>BattleFile</name>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation>Impossible d’ouvrir « %1 » : %2.</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2.</source>
        <translation>Impossible d’enregistrer « %1 » : %2.</translation>
    </message>
</context>
<context>
    <name>BattleList</name>
    <message>
        <source>initiative </source>
        <translation>initiative </translation>
    </message>
    <message>
        <source>damage %1 of %2</source>
        <translation>dégâts %1 sur %2</translation>
    </message>
    <message>
        <source>damage %1</source>
        <translation>dégâts %1</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>en attente</translation>
    </message>
    <message>
        <source>no conditions</source>
        <translation>aucun état</translation>
    </message>
    <message>
        <source>hidden from the players</source>
        <translation>caché aux joueurs</translation>
    </message>
    <message>
        <source>shown to the players</source>
        <translation>montré aux joueurs</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>Dégâts</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Situation</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>États</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Joueurs</translation>
    </message>
    <message>
        <source>Vornik - Battle List</source>
        <translation>Vornik - Liste du combat</translation>
    </message>
    <message>
        <source>+ / - damage  ·  D or a digit: damage by an amount, - heals  ·  Enter properties  ·  C conditions  ·  H hide or show  ·  Delete remove  ·  P portrait  ·  R reroll d20  ·  G group, Shift+G ungroup  ·  Shift or Ctrl with the arrows, Ctrl+Space, Ctrl+A: several units  ·  Space next step  ·  Ctrl+N new battle  ·  Ctrl+Z undo  ·  Ctrl+L board</source>
        <translation>+ / - dégâts  ·  D ou un chiffre : dégâts d’un montant, - soigne  ·  Entrée propriétés  ·  C états  ·  H cacher ou montrer  ·  Suppr retirer  ·  P portrait  ·  R relancer le d20  ·  G grouper, Maj+G dégrouper  ·  Maj ou Ctrl avec les flèches, Ctrl+Espace, Ctrl+A : plusieurs unités  ·  Espace étape suivante  ·  Ctrl+N nouveau combat  ·  Ctrl+Z annuler  ·  Ctrl+L plateau</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>%1 units selected.</source>
        <translation>%1 unités sélectionnées.</translation>
    </message>
    <message>
        <source>&amp;Battle</source>
        <translation>&amp;Combat</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ai&amp;de</translation>
    </message>
    <message>
        <source>Select two or more units to group them.</source>
        <translation>Sélectionnez au moins deux unités pour les grouper.</translation>
    </message>
    <message>
        <source>%1 units</source>
        <translation>%1 unités</translation>
    </message>
    <message>
        <source>1 unit</source>
        <translation>1 unité</translation>
    </message>
    <message>
        <source>Round %1. %2</source>
        <translation>Round %1. %2</translation>
    </message>
    <message>
        <source> Ended: %1.</source>
        <translation> Terminé : %1.</translation>
    </message>
    <message>
        <source> No longer counted: %1.</source>
        <translation> Plus décompté : %1.</translation>
    </message>
    <message>
        <source> %1 selected.</source>
        <translation> %1 sélectionnées.</translation>
    </message>
</context>
<context>
    <name>ChangeSentence</name>
    <message>
        <source>%1, damage %2 of %3</source>
        <translation>%1, dégâts %2 sur %3</translation>
    </message>
    <message>
        <source>%1, damage %2</source>
        <translation>%1, dégâts %2</translation>
    </message>
    <message>
        <source>, dead</source>
        <translation>, mort</translation>
    </message>
    <message>
        <source>%1 hidden from the players.</source>
        <translation>%1 caché aux joueurs.</translation>
    </message>
    <message>
        <source>%1 shown to the players.</source>
        <translation>%1 montré aux joueurs.</translation>
    </message>
    <message>
        <source>%1 is now %2.</source>
        <translation>%1 s’appelle maintenant %2.</translation>
    </message>
    <message>
        <source>%1 has a new portrait.</source>
        <translation>%1 a un nouveau portrait.</translation>
    </message>
    <message>
        <source>%1 has no portrait.</source>
        <translation>%1 n’a pas de portrait.</translation>
    </message>
    <message>
        <source>Grouped: %1.</source>
        <translation>Groupés : %1.</translation>
    </message>
    <message>
        <source>%1 units grouped.</source>
        <translation>%1 unités groupées.</translation>
    </message>
    <message>
        <source>Ungrouped: %1.</source>
        <translation>Dégroupés : %1.</translation>
    </message>
    <message>
        <source>%1 units ungrouped.</source>
        <translation>%1 unités dégroupées.</translation>
    </message>
    <message>
        <source>Numbered units of one name roll once as a group.</source>
        <translation>Les unités numérotées d’un même nom lancent une fois, en groupe.</translation>
    </message>
    <message>
        <source>New units roll alone.</source>
        <translation>Les nouvelles unités lancent seules.</translation>
    </message>
    <message>
        <source>Round %1.</source>
        <translation>Round %1.</translation>
    </message>
    <message>
        <source>Ended: </source>
        <translation>Terminé : </translation>
    </message>
    <message>
        <source>%1 changes.</source>
        <translation>%1 changements.</translation>
    </message>
    <message>
        <source>%1, initiative %2, place %3 of %4.</source>
        <translation>%1, initiative %2, rang %3 sur %4.</translation>
    </message>
    <message>
        <source>New order: %1 first.</source>
        <translation>Nouvel ordre : %1 en premier.</translation>
    </message>
    <message>
        <source>%1 units added.</source>
        <translation>%1 unités ajoutées.</translation>
    </message>
    <message>
        <source>%1 added, initiative %2.</source>
        <translation>%1 ajouté, initiative %2.</translation>
    </message>
    <message>
        <source>%1 units removed.</source>
        <translation>%1 unités retirées.</translation>
    </message>
    <message>
        <source>%1 removed.</source>
        <translation>%1 retiré.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Damage +1</source>
        <translation>Dégâts +1</translation>
    </message>
    <message>
        <source>Damage -1</source>
        <translation>Dégâts -1</translation>
    </message>
    <message>
        <source>Damage or Heal by Amount...</source>
        <translation>Dégâts ou soins d’un montant...</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Propriétés...</translation>
    </message>
    <message>
        <source>Conditions...</source>
        <translation>États...</translation>
    </message>
    <message>
        <source>Hide or Show to the Players</source>
        <translation>Cacher ou montrer aux joueurs</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Portrait...</source>
        <translation>Portrait...</translation>
    </message>
    <message>
        <source>Detach Portrait</source>
        <translation>Retirer le portrait</translation>
    </message>
    <message>
        <source>Reroll d20</source>
        <translation>Relancer le d20</translation>
    </message>
    <message>
        <source>Group Initiative</source>
        <translation>Grouper l’initiative</translation>
    </message>
    <message>
        <source>Ungroup Initiative</source>
        <translation>Dégrouper l’initiative</translation>
    </message>
    <message>
        <source>Roll once per group of the same name</source>
        <translation>Lancer une fois par groupe de même nom</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>Player View</source>
        <translation>Vue des joueurs</translation>
    </message>
    <message>
        <source>Battle List</source>
        <translation>Liste du combat</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Récemment ouverts</translation>
    </message>
    <message>
        <source>Add Units from File...</source>
        <translation>Ajouter des unités d’un fichier...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Étape suivante</translation>
    </message>
    <message>
        <source>New Battle</source>
        <translation>Nouveau combat</translation>
    </message>
    <message>
        <source>Portrait for New Units...</source>
        <translation>Portrait des nouvelles unités...</translation>
    </message>
    <message>
        <source>&amp;About Vornik...</source>
        <translation>À &amp;propos de Vornik...</translation>
    </message>
</context>
<context>
    <name>ConditionsEditor</name>
    <message>
        <source>Conditions</source>
        <translation>États</translation>
    </message>
    <message>
        <source>until removed</source>
        <translation>jusqu’au retrait</translation>
    </message>
    <message>
        <source>end of turn</source>
        <translation>fin du tour</translation>
    </message>
    <message>
        <source>start of turn</source>
        <translation>début du tour</translation>
    </message>
    <message>
        <source>&amp;Secret: hidden from the players</source>
        <translation>&amp;Secret : caché aux joueurs</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>Puts the row in place of the selected condition</source>
        <translation>Remplace l’état sélectionné par la ligne</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>R&amp;ounds:</source>
        <translation>R&amp;ounds :</translation>
    </message>
    <message>
        <source>Counted at the &amp;timing:</source>
        <translation>Décompté au &amp;moment :</translation>
    </message>
    <message>
        <source>Of the t&amp;urn of:</source>
        <translation>Du t&amp;our de :</translation>
    </message>
    <message>
        <source>&amp;Conditions:</source>
        <translation>É&amp;tats :</translation>
    </message>
    <message>
        <source>Conditions - %1</source>
        <translation>États - %1</translation>
    </message>
    <message>
        <source>Conditions - %1 units</source>
        <translation>États - %1 unités</translation>
    </message>
    <message>
        <source>each unit&apos;s own</source>
        <translation>celui de chaque unité</translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1 : </translation>
    </message>
    <message>
        <source> (start of %1&apos;s turn)</source>
        <translation> (début du tour de %1)</translation>
    </message>
    <message>
        <source> (end of %1&apos;s turn)</source>
        <translation> (fin du tour de %1)</translation>
    </message>
    <message>
        <source>, secret</source>
        <translation>, secret</translation>
    </message>
    <message>
        <source>Enter in Rounds changes %1 on %2; Add gives it as a new condition.</source>
        <translation>Entrée dans Rounds modifie %1 sur %2 ; Ajouter le donne comme nouvel état.</translation>
    </message>
    <message>
        <source>Enter in Rounds changes %1; Add gives it as a new condition.</source>
        <translation>Entrée dans Rounds modifie %1 ; Ajouter le donne comme nouvel état.</translation>
    </message>
    <message>
        <source>Enter in Rounds gives the condition to all %1 units.</source>
        <translation>Entrée dans Rounds donne l’état aux %1 unités.</translation>
    </message>
    <message>
        <source>Enter in Rounds adds the condition.</source>
        <translation>Entrée dans Rounds ajoute l’état.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Vornik</source>
        <translation>Vornik</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>PC   </source>
        <translation>PJ   </translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>New Battle</source>
        <translation>Nouv. combat</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>Iniciative:</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Initiative:</source>
        <translation>Initiative :</translation>
    </message>
    <message>
        <source>Portrait for new units</source>
        <translation>Portrait des nouvelles unités</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>add d20 to inic</source>
        <translation>+d20 à l’init</translation>
    </message>
    <message>
        <source>Add a d20 roll to the initiative</source>
        <translation>Ajouter un jet de d20 à l’initiative</translation>
    </message>
    <message>
        <source>Board rows</source>
        <translation>Lignes du plateau</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Écraser</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Vornik cannot keep the battle list&apos;s size and place: %1.</source>
        <translation>Vornik ne peut pas garder la taille et la place de la liste du combat : %1.</translation>
    </message>
    <message>
        <source>Vornik cannot give the condition for &quot;%1&quot; rounds: the rounds are a whole number from 0 to %2, and 0 lasts until the condition is removed.</source>
        <translation>Vornik ne peut pas donner l’état pour « %1 » rounds : les rounds sont un nombre entier de 0 à %2, et 0 dure jusqu’au retrait de l’état.</translation>
    </message>
    <message>
        <source>Vornik cannot use &quot;%1&quot; as a portrait: it is not a picture that Vornik can read.</source>
        <translation>Vornik ne peut pas utiliser « %1 » comme portrait : ce n’est pas une image que Vornik sait lire.</translation>
    </message>
    <message>
        <source>Remove %1 units?</source>
        <translation>Retirer %1 unités ?</translation>
    </message>
    <message>
        <source>%1 unit from &quot;%2&quot; was left out: a battle holds at most %3 units.</source>
        <translation>%1 unité de « %2 » a été laissée de côté : un combat compte au plus %3 unités.</translation>
    </message>
    <message>
        <source>%1 units from &quot;%2&quot; were left out: a battle holds at most %3 units.</source>
        <translation>%1 unités de « %2 » ont été laissées de côté : un combat compte au plus %3 unités.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened. Overwrite it?</source>
        <translation>%1 a été modifié par un autre programme depuis son ouverture. L’écraser ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no units to add.</source>
        <translation>« %1 » ne contient aucune unité à ajouter.</translation>
    </message>
    <message>
        <source>Save the restored battle?</source>
        <translation>Enregistrer le combat restauré ?</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
</context>
<context>
    <name>PlayerView</name>
    <message>
        <source>Vornik - Player View</source>
        <translation>Vornik - Vue des joueurs</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>Round %1</translation>
    </message>
    <message>
        <source>1 condition not shown: the cards are too small</source>
        <translation>1 état non affiché : les cartes sont trop petites</translation>
    </message>
    <message>
        <source>%1 conditions not shown: the cards are too small</source>
        <translation>%1 états non affichés : les cartes sont trop petites</translation>
    </message>
</context>
<context>
    <name>Properties</name>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Amount to add to or subtract from the damage</source>
        <translation>Montant à ajouter aux dégâts ou à en retirer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>d20</source>
        <translation>d20</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>Dégâts</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>add</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>Add the amount to the damage</source>
        <translation>Ajouter le montant aux dégâts</translation>
    </message>
    <message>
        <source>sub</source>
        <translation>moins</translation>
    </message>
    <message>
        <source>Subtract the amount from the damage</source>
        <translation>Retirer le montant des dégâts</translation>
    </message>
    <message>
        <source>load new image</source>
        <translation>Nouv. image</translation>
    </message>
    <message>
        <source>detach</source>
        <translation>ôter</translation>
    </message>
    <message>
        <source>Detach the portrait</source>
        <translation>Retirer le portrait</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Rés.</translation>
    </message>
    <message>
        <source>Reroll d20</source>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>Num by Iniciative:</source>
        <translation>Rang (init.) :</translation>
    </message>
    <message>
        <source>Place in the initiative order:</source>
        <translation>Rang dans l’ordre d’initiative :</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source> Iniciative </source>
        <translation> Initiative </translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source> Damage </source>
        <translation> Dégâts </translation>
    </message>
    <message>
        <source>Damage:</source>
        <translation>Dégâts :</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max :</translation>
    </message>
    <message>
        <source>Place in the initiative order</source>
        <translation>Rang dans l’ordre d’initiative</translation>
    </message>
    <message>
        <source>add/sub:</source>
        <translation>Valeur :</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Montant :</translation>
    </message>
</context>
<context>
    <name>UnitSentence</name>
    <message>
        <source>, group %1</source>
        <translation>, groupe %1</translation>
    </message>
    <message>
        <source>acting now</source>
        <translation>joue maintenant</translation>
    </message>
    <message>
        <source>next</source>
        <translation>ensuite</translation>
    </message>
    <message>
        <source>dead</source>
        <translation>mort</translation>
    </message>
    <message>
        <source> (secret)</source>
        <translation> (secret)</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>caché</translation>
    </message>
    <message>
        <source>shown</source>
        <translation>montré</translation>
    </message>
    <message>
        <source>%1, initiative %2, damage %3</source>
        <translation>%1, initiative %2, dégâts %3</translation>
    </message>
    <message>
        <source> of %1</source>
        <translation> sur %1</translation>
    </message>
    <message>
        <source> 1 round</source>
        <translation> 1 round</translation>
    </message>
    <message>
        <source> %1 rounds</source>
        <translation> %1 rounds</translation>
    </message>
    <message>
        <source> secret</source>
        <translation> secret</translation>
    </message>
    <message>
        <source>, hidden from the players</source>
        <translation>, caché aux joueurs</translation>
    </message>
    <message>
        <source>No units.</source>
        <translation>Aucune unité.</translation>
    </message>
    <message>
        <source>No unit acts yet; first: %1.</source>
        <translation>Aucune unité ne joue encore ; en premier : %1.</translation>
    </message>
    <message>
        <source>%1 acts now.</source>
        <translation>%1 joue maintenant.</translation>
    </message>
    <message>
        <source>%1 acts now; next: %2.</source>
        <translation>%1 joue maintenant ; ensuite : %2.</translation>
    </message>
</context>
</TS>
