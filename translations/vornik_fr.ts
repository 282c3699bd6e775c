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
    <message>
        <source>unit %1</source>
        <translation>l’unité %1</translation>
    </message>
    <message>
        <source>%1 is missing or not a whole number within 32 bits</source>
        <translation>%1 manque ou n’est pas un nombre entier sur 32 bits</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>est illisible</translation>
    </message>
    <message>
        <source>is missing or cannot be read</source>
        <translation>manque ou est illisible</translation>
    </message>
    <message>
        <source>is larger than %1 x %2</source>
        <translation>dépasse %1 x %2</translation>
    </message>
    <message>
        <source>cannot be read: there is not enough memory</source>
        <translation>est illisible : la mémoire ne suffit pas</translation>
    </message>
    <message>
        <source>%1&apos;s portrait %2</source>
        <translation>le portrait de %1 %2</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;tieRank&quot; is not between %2 and %3</source>
        <translation>« tieRank » de %1 n’est pas entre %2 et %3</translation>
    </message>
    <message>
        <source>%1 is marked dead although it has no maximum damage</source>
        <translation>%1 est marquée morte alors qu’elle n’a pas de dégâts maximum</translation>
    </message>
    <message>
        <source>%1 is marked dead although its damage is below its maximum</source>
        <translation>%1 est marquée morte alors que ses dégâts sont sous leur maximum</translation>
    </message>
    <message>
        <source>%1 is marked alive although its damage has reached its maximum</source>
        <translation>%1 est marquée vivante alors que ses dégâts ont atteint leur maximum</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;%2&quot; is not 0 or 1</source>
        <translation>« %2 » de %1 n’est pas 0 ou 1</translation>
    </message>
    <message>
        <source>%1 is not a condition</source>
        <translation>%1 n’est pas un état</translation>
    </message>
    <message>
        <source>%1 has no name</source>
        <translation>%1 n’a pas de nom</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;rounds&quot; is not a whole number of at least 0</source>
        <translation>« rounds » de %1 n’est pas un nombre entier d’au moins 0</translation>
    </message>
    <message>
        <source>%1 has a timing although it has no duration</source>
        <translation>%1 a un moment de décompte mais pas de durée</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;timing&quot; is not &quot;start&quot; or &quot;end&quot;</source>
        <translation>« timing » de %1 n’est pas « start » ou « end »</translation>
    </message>
    <message>
        <source>%1 is timed by a unit that does not exist</source>
        <translation>%1 est décompté par une unité qui n’existe pas</translation>
    </message>
    <message>
        <source>%1&apos;s group is not a whole number from 1 to %2</source>
        <translation>le groupe de %1 n’est pas un nombre entier de 1 à %2</translation>
    </message>
    <message>
        <source>%1&apos;s conditions are not a list</source>
        <translation>les états de %1 ne sont pas une liste</translation>
    </message>
    <message>
        <source>%1&apos;s condition %2</source>
        <translation>l’état %2 de %1</translation>
    </message>
    <message>
        <source>%1 is not a unit</source>
        <translation>%1 n’est pas une unité</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;%2&quot;</source>
        <translation>« %2 » de %1</translation>
    </message>
    <message>
        <source>%1 names a portrait that does not exist</source>
        <translation>%1 désigne un portrait qui n’existe pas</translation>
    </message>
    <message>
        <source>the initiative order does not name every unit once</source>
        <translation>l’ordre d’initiative ne cite pas chaque unité une fois</translation>
    </message>
    <message>
        <source>the initiative order names a unit that does not exist</source>
        <translation>l’ordre d’initiative cite une unité qui n’existe pas</translation>
    </message>
    <message>
        <source>the initiative order names %1 twice</source>
        <translation>l’ordre d’initiative cite %1 deux fois</translation>
    </message>
    <message>
        <source>the initiative order puts %1 ahead of %2, whose initiative is higher</source>
        <translation>l’ordre d’initiative place %1 devant %2, dont l’initiative est plus haute</translation>
    </message>
    <message>
        <source>the initiative order splits group %1</source>
        <translation>l’ordre d’initiative sépare le groupe %1</translation>
    </message>
    <message>
        <source>group %1 has two initiatives</source>
        <translation>le groupe %1 a deux initiatives</translation>
    </message>
    <message>
        <source>it is in round %1 although it holds no units</source>
        <translation>il en est au round %1 alors qu’il ne contient aucune unité</translation>
    </message>
    <message>
        <source>it is in round %1 although no unit has the turn</source>
        <translation>il en est au round %1 alors qu’aucune unité n’a le tour</translation>
    </message>
    <message>
        <source>%1 skips this turn although it counts down at the start of a turn</source>
        <translation>%1 saute ce tour alors qu’il est décompté au début d’un tour</translation>
    </message>
    <message>
        <source>%1 skips this turn although its timing unit is not acting now</source>
        <translation>%1 saute ce tour alors que son unité de décompte n’agit pas</translation>
    </message>
    <message>
        <source>its format version is missing or not valid</source>
        <translation>sa version de format manque ou n’est pas valide</translation>
    </message>
    <message>
        <source>it was written by a newer version of Vornik</source>
        <translation>il a été écrit par une version plus récente de Vornik</translation>
    </message>
    <message>
        <source>it holds no list of units</source>
        <translation>il ne contient pas de liste d’unités</translation>
    </message>
    <message>
        <source>it holds no list of portraits</source>
        <translation>il ne contient pas de liste de portraits</translation>
    </message>
    <message>
        <source>the current unit does not exist</source>
        <translation>l’unité qui a le tour n’existe pas</translation>
    </message>
    <message>
        <source>the round is not a whole number of at least 1</source>
        <translation>le round n’est pas un nombre entier d’au moins 1</translation>
    </message>
    <message>
        <source>the battle</source>
        <translation>ce combat</translation>
    </message>
    <message>
        <source>it is not a Vornik battle file</source>
        <translation>ce n’est pas un fichier de combat Vornik</translation>
    </message>
    <message>
        <source>it is larger than 64 MB</source>
        <translation>il dépasse 64 Mo</translation>
    </message>
    <message>
        <source>it is damaged or incomplete</source>
        <translation>il est endommagé ou incomplet</translation>
    </message>
    <message numerus="yes">
        <source>it holds %n units; a battle has at most %1</source>
        <translation>
            <numerusform>il contient %n unité ; un combat en compte au plus %1</numerusform>
            <numerusform>il contient %n unités ; un combat en compte au plus %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1&apos;s name is longer than %2 characters</source>
        <translation>le nom de %1 dépasse %2 caractères</translation>
    </message>
    <message>
        <source>%1 has %2 conditions; a unit has at most %3</source>
        <translation>%1 a %2 états ; une unité en a au plus %3</translation>
    </message>
    <message>
        <source>entry %1 of its log is damaged</source>
        <translation>l’entrée %1 de son journal est endommagée</translation>
    </message>
    <message numerus="yes">
        <source>its log is not a list of at most %n entries</source>
        <translation>
            <numerusform>son journal n’est pas une liste d’au plus %n entrée</numerusform>
            <numerusform>son journal n’est pas une liste d’au plus %n entrées</numerusform>
        </translation>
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
        <source>Round %1. %2</source>
        <translation>Round %1. %2</translation>
    </message>
    <message>
        <source>Ended: %1.</source>
        <translation>Terminé : %1.</translation>
    </message>
    <message>
        <source>No longer counted: %1.</source>
        <translation>Plus décompté : %1.</translation>
    </message>
    <message>
        <source>%1 selected.</source>
        <translation>%1 sélectionnées.</translation>
    </message>
    <message numerus="yes">
        <source>%n units selected.</source>
        <translation>
            <numerusform>%n unité sélectionnée.</numerusform>
            <numerusform>%n unités sélectionnées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units</source>
        <translation>
            <numerusform>%n unité</numerusform>
            <numerusform>%n unités</numerusform>
        </translation>
    </message>
    <message>
        <source>Maximum - %1</source>
        <translation>Maximum - %1</translation>
    </message>
    <message>
        <source>&amp;Maximum damage (0 for none):</source>
        <translation>Dégâts &amp;maximum (0 pour aucun) :</translation>
    </message>
    <message>
        <source>Base - %1</source>
        <translation>Base - %1</translation>
    </message>
    <message>
        <source>&amp;Base initiative:</source>
        <translation>Initiative de &amp;base :</translation>
    </message>
</context>
<context>
    <name>BattleLog</name>
    <message>
        <source>Round</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>What happened</source>
        <translation>Ce qui s’est passé</translation>
    </message>
    <message>
        <source>Vornik - Battle Log</source>
        <translation>Vornik - Journal du combat</translation>
    </message>
    <message>
        <source>Battle log</source>
        <translation>Journal du combat</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exporter...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Plain text (*.txt)|*.txt|Markdown (*.md)|*.md||</source>
        <translation>Texte brut (*.txt)|*.txt|Markdown (*.md)|*.md||</translation>
    </message>
    <message>
        <source>Cannot export the battle log to &quot;%1&quot;: %2.</source>
        <translation>Impossible d’exporter le journal du combat vers « %1 » : %2.</translation>
    </message>
    <message>
        <source>Conditions changed: %1.</source>
        <translation>États modifiés : %1.</translation>
    </message>
    <message>
        <source>Changed: %1.</source>
        <translation>Modifié : %1.</translation>
    </message>
    <message>
        <source>The battle changed.</source>
        <translation>Le combat a changé.</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>Tour %1</translation>
    </message>
    <message>
        <source>Battle Log</source>
        <translation>Journal du combat</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>hidden</source>
        <translation>caché</translation>
    </message>
    <message>
        <source>Dam:</source>
        <translation>Dég:</translation>
    </message>
    <message>
        <source>    dead    </source>
        <translation>    mort    </translation>
    </message>
    <message>
        <source> dead (-%1) </source>
        <translation> mort (-%1) </translation>
    </message>
    <message>
        <source>Inic:</source>
        <translation>Init:</translation>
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
        <source>Ungrouped: %1.</source>
        <translation>Dégroupés : %1.</translation>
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
        <source>%1, initiative %2, place %3 of %4.</source>
        <translation>%1, initiative %2, rang %3 sur %4.</translation>
    </message>
    <message>
        <source>New order: %1 first.</source>
        <translation>Nouvel ordre : %1 en premier.</translation>
    </message>
    <message>
        <source>%1 added, initiative %2.</source>
        <translation>%1 ajouté, initiative %2.</translation>
    </message>
    <message>
        <source>%1 removed.</source>
        <translation>%1 retiré.</translation>
    </message>
    <message>
        <source>No longer counted: %1.</source>
        <translation>Plus décompté : %1.</translation>
    </message>
    <message>
        <source>Ended: %1.</source>
        <translation>Terminé : %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n units grouped.</source>
        <translation>
            <numerusform>%n unité groupée.</numerusform>
            <numerusform>%n unités groupées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units ungrouped.</source>
        <translation>
            <numerusform>%n unité dégroupée.</numerusform>
            <numerusform>%n unités dégroupées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changes.</source>
        <translation>
            <numerusform>%n changement.</numerusform>
            <numerusform>%n changements.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units added.</source>
        <translation>
            <numerusform>%n unité ajoutée.</numerusform>
            <numerusform>%n unités ajoutées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units removed.</source>
        <translation>
            <numerusform>%n unité retirée.</numerusform>
            <numerusform>%n unités retirées.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a player character.</source>
        <translation>%1 est un personnage joueur.</translation>
    </message>
    <message>
        <source>%1 is no longer a player character.</source>
        <translation>%1 n’est plus un personnage joueur.</translation>
    </message>
    <message>
        <source>Dead units are passed over.</source>
        <translation>Les unités mortes sont passées.</translation>
    </message>
    <message>
        <source>Dead units take their turns.</source>
        <translation>Les unités mortes jouent leur tour.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1 : %2
Essayez « %1 --help » pour plus d’informations.
</translation>
    </message>
    <message>
        <source>Usage: %1 [options] [FILE]</source>
        <translation>Utilisation : %1 [options] [FICHIER]</translation>
    </message>
    <message>
        <source>%1: only the first file is opened; ignored: %2
</source>
        <translation>%1 : seul le premier fichier est ouvert ; ignorés : %2
</translation>
    </message>
    <message>
        <source>Vornik keeps one battle of a tabletop role-playing game for its game master: the units in initiative order, whose turn it is, their damage and their portraits.</source>
        <translation>Vornik tient un combat de jeu de rôle sur table pour son meneur de jeu : les unités dans l’ordre d’initiative, qui a le tour, leurs dégâts et leurs portraits.</translation>
    </message>
    <message>
        <source>A battle file (.vornik) to open.</source>
        <translation>Un fichier de combat (.vornik) à ouvrir.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[FICHIER]</translation>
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
    <message>
        <source>Share Player View</source>
        <translation>Partager la vue des joueurs</translation>
    </message>
    <message>
        <source>Battle Log</source>
        <translation>Journal du combat</translation>
    </message>
    <message>
        <source>Player Character</source>
        <translation>Personnage joueur</translation>
    </message>
    <message>
        <source>Set Maximum...</source>
        <translation>Fixer le maximum...</translation>
    </message>
    <message>
        <source>Set Base...</source>
        <translation>Fixer la base...</translation>
    </message>
    <message>
        <source>Give the Turn</source>
        <translation>Donner le tour</translation>
    </message>
    <message>
        <source>Pass Over the Dead</source>
        <translation>Passer les morts</translation>
    </message>
    <message>
        <source>Give the Turn to the Selected Unit</source>
        <translation>Donner le tour à l’unité choisie</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Blinded</source>
        <translation>Aveuglé</translation>
    </message>
    <message>
        <source>Charmed</source>
        <translation>Charmé</translation>
    </message>
    <message>
        <source>Deafened</source>
        <translation>Assourdi</translation>
    </message>
    <message>
        <source>Exhaustion</source>
        <translation>Épuisement</translation>
    </message>
    <message>
        <source>Frightened</source>
        <translation>Effrayé</translation>
    </message>
    <message>
        <source>Grappled</source>
        <translation>Agrippé</translation>
    </message>
    <message>
        <source>Incapacitated</source>
        <translation>Neutralisé</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>Invisible</translation>
    </message>
    <message>
        <source>Paralyzed</source>
        <translation>Paralysé</translation>
    </message>
    <message>
        <source>Petrified</source>
        <translation>Pétrifié</translation>
    </message>
    <message>
        <source>Poisoned</source>
        <translation>Empoisonné</translation>
    </message>
    <message>
        <source>Prone</source>
        <translation>À terre</translation>
    </message>
    <message>
        <source>Restrained</source>
        <translation>Entravé</translation>
    </message>
    <message>
        <source>Stunned</source>
        <translation>Étourdi</translation>
    </message>
    <message>
        <source>Unconscious</source>
        <translation>Inconscient</translation>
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
    <message numerus="yes">
        <source>Conditions - %n units</source>
        <translation>
            <numerusform>États - %n unité</numerusform>
            <numerusform>États - %n unités</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>There is no display to show the window on; to use it through a VNC viewer instead, run:
  %1
and connect the viewer to %2.
</source>
        <translation>Il n’y a pas d’écran où afficher la fenêtre ; pour l’utiliser plutôt depuis une visionneuse VNC, lancez :
  %1
puis connectez la visionneuse à %2.
</translation>
    </message>
    <message>
        <source>The window is shown over VNC: connect a viewer to %1.
</source>
        <translation>La fenêtre est affichée par VNC : connectez une visionneuse à %1.
</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Vornik battles|*.vornik|All Files|*||</source>
        <translation>Combats Vornik|*.vornik|Tous les fichiers|*||</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>c’est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; does not exist</source>
        <translation>le dossier « %1 » n’existe pas</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>« %1 » n’est pas un dossier</translation>
    </message>
    <message>
        <source>there is not enough memory</source>
        <translation>la mémoire ne suffit pas</translation>
    </message>
    <message>
        <source>it is larger than 64 MB</source>
        <translation>il dépasse 64 Mo</translation>
    </message>
    <message>
        <source>a portrait could not be stored</source>
        <translation>un portrait n’a pas pu être enregistré</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n’existe pas</translation>
    </message>
    <message>
        <source>permission to read it was denied</source>
        <translation>la permission de le lire a été refusée</translation>
    </message>
    <message>
        <source>it could not be read</source>
        <translation>il n’a pas pu être lu</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>permission to write there was denied</source>
        <translation>la permission d’y écrire a été refusée</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>le disque est en lecture seule</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>le dossier n’existe pas</translation>
    </message>
    <message>
        <source>the system reports &quot;%1&quot;</source>
        <translation>le système signale « %1 »</translation>
    </message>
    <message>
        <source>another window or program is still saving it after %1 seconds; try again later</source>
        <translation>une autre fenêtre ou un autre programme l’enregistre encore après %1 secondes ; réessayez plus tard</translation>
    </message>
    <message>
        <source>&quot;%1&quot; beside it is not a regular file, so no other window can be kept from saving it at the same time</source>
        <translation>« %1 » à côté n’est pas un fichier ordinaire, si bien qu’aucune autre fenêtre ne peut être empêchée de l’enregistrer en même temps</translation>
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
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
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
        <source>%1 was changed by another program since it was opened. Overwrite it?</source>
        <translation>%1 a été modifié par un autre programme depuis son ouverture. L’écraser ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no units to add.</source>
        <translation>« %1 » ne contient aucune unité à ajouter.</translation>
    </message>
    <message>
        <source>This battle has not been saved. Save it before closing?</source>
        <translation>Ce combat n’a pas encore été enregistré. L’enregistrer avant de fermer ?</translation>
    </message>
    <message>
        <source>Save the restored battle?</source>
        <translation>Enregistrer le combat restauré ?</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer at %2. It was removed from the recent battles.</source>
        <translation>« %1 » n’est plus à %2. Il a été retiré des combats récents.</translation>
    </message>
    <message>
        <source>Vornik cannot keep the recent battles and the folder of battle files in %1: %2.</source>
        <translation>Vornik ne peut pas garder les combats récents et le dossier des fichiers de combat dans %1 : %2.</translation>
    </message>
    <message numerus="yes">
        <source>Remove %n units?</source>
        <translation>
            <numerusform>Retirer %n unité ?</numerusform>
            <numerusform>Retirer %n unités ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units from &quot;%1&quot; were left out: a battle holds at most %2 units.</source>
        <translation>
            <numerusform>%n unité de « %1 » a été laissée de côté : un combat compte au plus %2 unités.</numerusform>
            <numerusform>%n unités de « %1 » ont été laissées de côté : un combat compte au plus %2 unités.</numerusform>
        </translation>
    </message>
    <message>
        <source>Vornik cannot read the recent battles and the folder of battle files from %1: %2. They are not kept until it can.</source>
        <translation>Vornik ne peut pas lire les combats récents et le dossier des fichiers de combat dans %1 : %2. Ils ne sont pas gardés tant qu’il ne le peut pas.</translation>
    </message>
    <message>
        <source>Vornik cannot give %1 another condition: a unit has at most %2 conditions. Remove one first.</source>
        <translation>Vornik ne peut pas donner un autre état à %1 : une unité a au plus %2 états. Retirez-en d’abord un.</translation>
    </message>
    <message>
        <source>%1 is dead, and dead units are passed over: the turn stays where it is.</source>
        <translation>%1 est mort, et les unités mortes sont passées : le tour reste où il est.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source> Jpeg (*.jpg) | *.jpg| Bitmap (*.bmp) |*.bmp| All Files (*.*)|*.*||</source>
        <translation> Jpeg (*.jpg) | *.jpg| Bitmap (*.bmp) |*.bmp| Tous les fichiers (*.*)|*.*||</translation>
    </message>
</context>
<context>
    <name>PlayerRolls</name>
    <message>
        <source>New Battle - Players&apos; Rolls</source>
        <translation>Nouveau combat - Jets des joueurs</translation>
    </message>
    <message>
        <source>Each player&apos;s total, as the player reports it. Vornik rolls for a unit whose box is left empty.</source>
        <translation>Le total de chaque joueur, tel qu’il l’annonce. Vornik lance pour une unité dont la case reste vide.</translation>
    </message>
    <message>
        <source>Total for %1</source>
        <translation>Total pour %1</translation>
    </message>
    <message>
        <source>Base %1; empty rolls a d20.</source>
        <translation>Base %1 ; vide lance un d20.</translation>
    </message>
    <message>
        <source>%1, base %2:</source>
        <translation>%1, base %2 :</translation>
    </message>
    <message>
        <source>&amp;Start Battle</source>
        <translation>&amp;Commencer le combat</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a whole number. Type the total, or leave the box empty to roll.</source>
        <translation>%1 : « %2 » n’est pas un nombre entier. Tapez le total, ou laissez la case vide pour lancer.</translation>
    </message>
    <message>
        <source>%1: the total must be from the base, %2, to %3.</source>
        <translation>%1 : le total doit aller de la base, %2, à %3.</translation>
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
    <message>
        <source>Damage %1 of %2.</source>
        <translation>Dégâts %1 sur %2.</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>&quot;%1&quot; is a link, not a folder of your own</source>
        <translation>« %1 » est un lien, pas un dossier à vous</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>« %1 » n’est pas un dossier</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; belongs to another user</source>
        <translation>le dossier « %1 » appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>other users may change the folder &quot;%1&quot;</source>
        <translation>d’autres utilisateurs peuvent modifier le dossier « %1 »</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be made</source>
        <translation>le dossier « %1 » ne peut pas être créé</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>another Vornik kept the recovery folder busy</source>
        <translation>un autre Vornik occupait le dossier de récupération</translation>
    </message>
    <message>
        <source>another user&apos;s files are in the folder &quot;%1&quot;</source>
        <translation>le dossier « %1 » contient les fichiers d’un autre utilisateur</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be written</source>
        <translation>le dossier « %1 » n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>the battle cannot stand as a roster</source>
        <translation>le combat ne peut pas former une liste d’unités valide</translation>
    </message>
    <message>
        <source>there is not enough memory</source>
        <translation>la mémoire ne suffit pas</translation>
    </message>
    <message>
        <source>a portrait could not be stored</source>
        <translation>un portrait n’a pas pu être enregistré</translation>
    </message>
    <message>
        <source>no thread could be started to write it</source>
        <translation>aucun thread n’a pu être lancé pour l’écrire</translation>
    </message>
    <message>
        <source>it is far too large to be a recovery file</source>
        <translation>il est bien trop grand pour être un fichier de récupération</translation>
    </message>
    <message>
        <source>it was written by a newer version of Vornik</source>
        <translation>il a été écrit par une version plus récente de Vornik</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; is missing or not valid</source>
        <translation>son « %1 » manque ou n’est pas valide</translation>
    </message>
    <message>
        <source>it is damaged or incomplete</source>
        <translation>il est endommagé ou incomplet</translation>
    </message>
    <message>
        <source>it is not a Vornik recovery file</source>
        <translation>ce n’est pas un fichier de récupération Vornik</translation>
    </message>
    <message>
        <source>its format version is missing or not valid</source>
        <translation>sa version de format manque ou n’est pas valide</translation>
    </message>
    <message>
        <source>it holds no battle</source>
        <translation>il ne contient aucun combat</translation>
    </message>
    <message>
        <source>Vornik did not close properly. Restore the battle from %1 (%2 unit)?</source>
        <translation>Vornik ne s’est pas fermé correctement. Restaurer le combat du %1 (%2 unité) ?</translation>
    </message>
    <message>
        <source>Vornik did not close properly. Restore the battle from %1 (%2 units)?</source>
        <translation>Vornik ne s’est pas fermé correctement. Restaurer le combat du %1 (%2 unités) ?</translation>
    </message>
    <message>
        <source>Vornik cannot keep battles for recovery after a crash: %1. Everything else works as usual.</source>
        <translation>Vornik ne peut pas garder les combats pour une récupération après un plantage : %1. Tout le reste fonctionne comme d’habitude.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; was written by a newer version of Vornik. It is left as it is; start that version to restore it.</source>
        <translation>Le combat gardé dans « %1 » a été écrit par une version plus récente de Vornik. Il est laissé tel quel ; lancez cette version pour le restaurer.</translation>
    </message>
    <message>
        <source>The battle kept when Vornik last ended cannot be restored: %1. Its file was left where it is.</source>
        <translation>Le combat gardé à la dernière fin de Vornik ne peut pas être restauré : %1. Son fichier a été laissé où il est.</translation>
    </message>
    <message>
        <source>The battle kept when Vornik last ended cannot be restored: %1. Its file was kept as &quot;%2&quot;.</source>
        <translation>Le combat gardé à la dernière fin de Vornik ne peut pas être restauré : %1. Son fichier a été gardé sous « %2 ».</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; could not be deleted; it will be offered again at the next start.</source>
        <translation>Le combat gardé dans « %1 » n’a pas pu être supprimé ; il sera proposé de nouveau au prochain démarrage.</translation>
    </message>
    <message>
        <source>unit %1</source>
        <translation>unité %1</translation>
    </message>
    <message>
        <source>The battle was restored, but the portrait files of these units were missing or could not be read, so they came back without their portraits: %1.</source>
        <translation>Le combat a été restauré, mais les fichiers de portrait de ces unités manquaient ou étaient illisibles ; elles sont revenues sans leur portrait : %1.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; belongs to another user, so it cannot be offered here. Start Vornik as that user to restore it, or make its files yours (chown) and start Vornik again.</source>
        <translation>Le combat gardé dans « %1 » appartient à un autre utilisateur ; il ne peut donc pas être proposé ici. Lancez Vornik sous cet utilisateur pour le restaurer, ou faites de ses fichiers les vôtres (chown) et relancez Vornik.</translation>
    </message>
    <message>
        <source>Vornik cannot keep this battle for recovery after a crash: %1. Save it to keep it.</source>
        <translation>Vornik ne peut pas garder ce combat pour une récupération après un plantage : %1. Enregistrez-le pour le garder.</translation>
    </message>
    <message>
        <source>the text of its Name box is longer than %1 characters</source>
        <translation>le texte de sa case Nom dépasse %1 caractères</translation>
    </message>
    <message>
        <source>The restored battle came from &quot;%1&quot;, a name without its folder, so Vornik cannot tell which file that is. The battle is restored without a file; save it to choose one.</source>
        <translation>Le combat restauré venait de « %1 », un nom sans son dossier ; Vornik ne peut donc pas savoir de quel fichier il s’agit. Le combat est restauré sans fichier ; enregistrez-le pour en choisir un.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; cannot be offered: its lock &quot;%2&quot; is a folder, not a file. Remove that folder, then start Vornik again to restore the battle.</source>
        <translation>Le combat gardé dans « %1 » ne peut pas être proposé : son verrou « %2 » est un dossier, pas un fichier. Supprimez ce dossier, puis relancez Vornik pour restaurer le combat.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; cannot be offered: its lock &quot;%2&quot; is a named pipe, not a file. Remove that pipe, then start Vornik again to restore the battle.</source>
        <translation>Le combat gardé dans « %1 » ne peut pas être proposé : son verrou « %2 » est un tube nommé, pas un fichier. Supprimez ce tube, puis relancez Vornik pour restaurer le combat.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; cannot be offered: its lock &quot;%2&quot; is not a regular file. Remove it, then start Vornik again to restore the battle.</source>
        <translation>Le combat gardé dans « %1 » ne peut pas être proposé : son verrou « %2 » n’est pas un fichier ordinaire. Supprimez-le, puis relancez Vornik pour restaurer le combat.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>the file or its folder cannot be written</source>
        <translation>le fichier ou son dossier n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; is a link, and links are not followed</source>
        <translation>le dossier « %1 » est un lien, et les liens ne sont pas suivis</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>« %1 » n’est pas un dossier</translation>
    </message>
    <message>
        <source>it is a link, and links are not followed</source>
        <translation>c’est un lien, et les liens ne sont pas suivis</translation>
    </message>
    <message>
        <source>it is larger than 1 MB</source>
        <translation>il dépasse 1 Mo</translation>
    </message>
    <message>
        <source>another program has kept it locked for more than 2 seconds</source>
        <translation>un autre programme le garde verrouillé depuis plus de 2 secondes</translation>
    </message>
    <message>
        <source>no temporary file could be made to read it</source>
        <translation>aucun fichier temporaire n’a pu être créé pour le lire</translation>
    </message>
    <message>
        <source>no temporary file could be made</source>
        <translation>aucun fichier temporaire n’a pu être créé</translation>
    </message>
</context>
<context>
    <name>SharePage</name>
    <message>
        <source>en</source>
        <comment>the language of the page, as its code</comment>
        <translation>fr</translation>
    </message>
    <message>
        <source>Vornik - Player View</source>
        <translation>Vornik - Vue des joueurs</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>Tour %1</translation>
    </message>
    <message>
        <source>%1&apos;s turn</source>
        <translation>C&apos;est au tour de %1</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Ensuite</translation>
    </message>
    <message>
        <source>Dead</source>
        <translation>Mort</translation>
    </message>
    <message>
        <source>The battle has not begun.</source>
        <translation>Le combat n&apos;a pas encore commencé.</translation>
    </message>
    <message>
        <source>Connection lost. Trying again...</source>
        <translation>Connexion perdue. Nouvel essai…</translation>
    </message>
</context>
<context>
    <name>ShareWindow</name>
    <message>
        <source>Sharing the player view could not start: Vornik cannot listen on %1, port %2, or any other port there.

%3</source>
        <translation>Impossible de partager la vue des joueurs : Vornik ne peut écouter ni sur %1, port %2, ni sur un autre port de cette adresse.

%3</translation>
    </message>
    <message>
        <source>Vornik - Share</source>
        <translation>Vornik - Partage</translation>
    </message>
    <message>
        <source>The players open this address in a browser on the same network as this computer, or scan the code with a phone&apos;s camera.</source>
        <translation>Les joueurs ouvrent cette adresse dans un navigateur sur le même réseau que cet ordinateur, ou scannent le code avec l&apos;appareil photo d&apos;un téléphone.</translation>
    </message>
    <message>
        <source>&amp;Network:</source>
        <translation>&amp;Réseau :</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse :</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>QR code of the address</source>
        <translation>Code QR de l&apos;adresse</translation>
    </message>
    <message>
        <source>Plain HTTP on the local network, as is usual for such tools: a browser would warn of a certificate of this computer&apos;s own. The address is the key; give it only to the table.</source>
        <translation>HTTP simple sur le réseau local, comme il est d&apos;usage pour ce genre d&apos;outil : un navigateur mettrait en garde contre un certificat propre à cet ordinateur. L&apos;adresse est la clé ; ne la donnez qu&apos;aux joueurs de la table.</translation>
    </message>
    <message>
        <source>&amp;Stop Sharing</source>
        <translation>&amp;Arrêter le partage</translation>
    </message>
    <message>
        <source>1 browser is watching.</source>
        <translation>1 navigateur suit la partie.</translation>
    </message>
    <message>
        <source>%1 browsers are watching.</source>
        <translation>%1 navigateurs suivent la partie.</translation>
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
    <message numerus="yes">
        <source> %n rounds</source>
        <translation>
            <numerusform> %n round</numerusform>
            <numerusform> %n rounds</numerusform>
        </translation>
    </message>
    <message>
        <source>player character</source>
        <translation>personnage joueur</translation>
    </message>
    <message>
        <source>No unit acts: every unit is dead.</source>
        <translation>Aucune unité ne joue : toutes les unités sont mortes.</translation>
    </message>
</context>
<context>
    <name>WindowMenu</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Réd&amp;uire</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ag&amp;randir</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
</TS>
