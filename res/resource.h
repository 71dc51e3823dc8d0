// Every resource, control and command id of kve, named once.
#pragma once

// Dialogs
#define IDD_ABOUTBOX                    100
#define IDD_KVE_DIALOG                  102
#define IDD_EAR_MAKER                   132
#define IDD_SEED_EDITOR                 134
#define IDD_CUSTOM_UNIQUE               135
#define IDD_NOTICE                      141
#define IDD_GRAPHICS_SELECTOR           147

// Icons (index after the comma of a DefaultIcon value = position in this order)
#define IDR_MAINFRAME                   128
#define IDI_ITEM_KVE                    137
#define IDI_ITEM_ITM                    140
#define IDI_EAR                         145
#define IDI_CHARACTER                   149
#define IDI_NOTICE                      150

// Menu of the main form
#define IDR_MAIN_MENU                   129

// Strings. The framework's own (the program's title, a stopped command)
// have the ids of ui/ui_resource.h.
#define IDS_ABOUTBOX                    101
// Messages about files: a %s stands for the file's path.
#define IDS_ERROR_OPENING               200
#define IDS_UNABLE_TO_READ              201
#define IDS_UNABLE_TO_WRITE             202
#define IDS_UNKNOWN_ITEM_TYPE           203
#define IDS_ONLY_KVE_OR_ITM             204
#define IDS_COULD_NOT_OPEN              205
#define IDS_COULD_NOT_READ              206
#define IDS_INVALID_FORMAT              207
#define IDS_NO_VERSION_KEPT             208
// Lines below a failed save, before a path.
#define IDS_NEW_CONTENT_KEPT_AT         210
#define IDS_TEMPORARY_FILE_LEFT_AT      211
// Questions: %s stands for the document's or the file's name.
#define IDS_SAVE_CHANGES                220
#define IDS_CHANGED_ON_DISK             221
// A document that has no file yet.
#define IDS_UNTITLED                    222
#define IDS_HELP_FAILED                 223
// Why no version was kept (below IDS_NO_VERSION_KEPT); %s: a folder or file.
#define IDS_VERSION_NOT_READ            212
#define IDS_VERSION_TOO_LARGE           213
#define IDS_VERSION_STORE_FOLDER        214
#define IDS_VERSION_FILE_FOLDER         215
#define IDS_VERSION_PATH_RECORD         216
#define IDS_VERSION_OTHER_FILE          217
#define IDS_VERSION_NOT_WRITTEN         218
#define IDS_VERSION_NO_IDENTITY         219
// The character window's title, alone and with the character's file name.
#define IDS_CHARACTER_WINDOW            224
#define IDS_CHARACTER_WINDOW_OF         225
// File > Versions and Character > Versions: the window's title (%s: the
// file's name) and the messages when there is nothing to show.
#define IDS_VERSIONS_OF                 226
#define IDS_NO_VERSIONS_KEPT            227
#define IDS_NONE_KEPT_WHY               228
#define IDS_ITEM_HAS_NO_FILE            229
#define IDS_CHARACTER_HAS_NO_FILE       234
#define IDS_NO_VERSION_STORE            235
#define IDS_VERSIONS_UNREADABLE         236
// The versions window's account of the chosen version; %s: a time and size,
// what changed, the slots marked, a slot's name.
#define IDS_VERSION_REPLACED            237
#define IDS_CHANGED_SINCE_NOW           238
#define IDS_CHANGED_BY_NEWER            239
#define IDS_VERSION_NO_CHARACTER        240
#define IDS_NO_SLOT_DIFFERS             241
#define IDS_SLOTS_DIFFER                242
#define IDS_VERSION_NO_ITEM             243
#define IDS_SLOT_IN_VERSION             244
#define IDS_ITEM_IN_VERSION             245
// The filters of the file dialogs.
#define IDS_OPEN_FILTER                 230
#define IDS_SAVE_FILTER                 231
#define IDS_SLOT_FILTER                 232
#define IDS_CHARACTER_FILTER            233

// System menu command of the About entry
#define IDM_ABOUTBOX                    0x0010

// Controls of the main form

#define IDC_IDENTIFIED_NAME             1001
#define IDC_UNIDENTIFIED_NAME           1002
#define IDC_MIN_DAMAGE                  1003
#define IDC_MAX_DAMAGE                  1004
#define IDC_TO_HIT_BONUS                1006
#define IDC_DAMAGE_BONUS                1007
#define IDC_ARMOR                       1008
#define IDC_ARMOR_BONUS                 1009
#define IDC_STRENGTH_BONUS              1011
#define IDC_MAGIC_BONUS                 1012
#define IDC_DEXTERITY_BONUS             1013
#define IDC_VITALITY_BONUS              1014
#define IDC_UNIDENTIFIED_PRICE          1015
#define IDC_IDENTIFIED_PRICE            1016
#define IDC_CURRENT_DURABILITY          1017
#define IDC_MAX_DURABILITY              1018
#define IDC_CURRENT_CHARGES             1019
#define IDC_MAX_CHARGES                 1020
#define IDC_LIFE_BONUS                  1021
#define IDC_MANA_BONUS                  1022
#define IDC_RESIST_FIRE                 1053
#define IDC_RESIST_LIGHTNING            1054
#define IDC_RESIST_MAGIC                1055
#define IDC_EXTRA_DAMAGE                1056
#define IDC_MIN_FIRE_DAMAGE             1057
#define IDC_MAX_FIRE_DAMAGE             1058
#define IDC_MIN_LIGHTNING_DAMAGE        1059
#define IDC_MAX_LIGHTNING_DAMAGE        1060
#define IDC_IDENTIFIED                  1070
#define IDC_QUALITY                     1071
#define IDC_PLACE                       1072
#define IDC_DISPLAY                     1073
#define IDC_UNIQUE_ITEM                 1074
#define IDC_SPELL_BONUS                 1078
#define IDC_LIGHT_BONUS                 1079
#define IDC_PREFIX                      1080
#define IDC_SUFFIX                      1081
#define IDC_GRAPHIC                     1086
#define IDC_SPELL                       1088
#define IDC_MAGIC_TYPE                  1089
#define IDC_ABILITY_FLAGS2              1091
#define IDC_ABILITY_FLAGS1              1092
#define IDC_ABILITY_FLAGS0              1093
#define IDC_ABILITY_FLAGS3              1094

// The marks beside the form's fields: controls 1400-1499. A mark ("!")
// shows when the item check finds something in its field, with what it
// found as its tooltip; one for each field that can have a finding.
#define IDC_IDENTIFIED_NAME_MARK        1400
#define IDC_UNIDENTIFIED_NAME_MARK      1401
#define IDC_QUALITY_MARK                1402
#define IDC_PLACE_MARK                  1403
#define IDC_DISPLAY_MARK                1404
#define IDC_IDENTIFIED_MARK             1405
#define IDC_PREFIX_MARK                 1406
#define IDC_SUFFIX_MARK                 1407
#define IDC_MIN_DAMAGE_MARK             1408
#define IDC_CURRENT_CHARGES_MARK        1409
#define IDC_CURRENT_DURABILITY_MARK     1410
#define IDC_MIN_FIRE_DAMAGE_MARK        1411
#define IDC_MIN_LIGHTNING_DAMAGE_MARK   1412
#define IDC_GRAPHIC_MARK                1413
#define IDC_SPELL_MARK                  1414
#define IDC_MAGIC_TYPE_MARK             1415
#define IDC_UNIQUE_ITEM_MARK            1416
#define IDC_ABILITY_FLAGS0_MARK         1417
#define IDC_ABILITY_FLAGS1_MARK         1418
#define IDC_ABILITY_FLAGS2_MARK         1419
#define IDC_ABILITY_FLAGS3_MARK         1420

// Menu commands
#define ID_FILE_OPEN                    32771
#define ID_FILE_SAVE                    32772
#define ID_FILE_SAVE_AS                 32773
#define ID_FILE_EXIT                    32775
#define ID_HELP_TOPICS                  32776
#define ID_HELP_ABOUT                   32777
#define ID_FILE_NEW                     32778
#define ID_PERMENANT_MAKE_EAR           32779
#define ID_PERMENANT_SEED_EDITOR        32780
#define ID_PERMENANT_MAKE_COMBO         32781
#define ID_FILE_REFRESH                 32782
#define ID_CHARACTER_OPEN               32783
#define ID_CHARACTER_SAVE               32795
#define ID_CHARACTER_IMPORT_ITEM        32796
#define ID_CHARACTER_EXPORT_ITEM        32797
#define ID_CHARACTER_EDITOR             32798
#define ID_EXTENSIONS                   32813
#define ID_OTHER_GRAPHIC_SELECTOR       32853
// The standard Help command of a Windows program; shows the help file too
#define ID_HELP                         57670

// Slot commands: the id of each menu label (Inventory 14 and 15 run the other way)
#define ID_EQUIPMENT_1                  32794
#define ID_EQUIPMENT_2                  32799
#define ID_EQUIPMENT_3                  32800
#define ID_EQUIPMENT_4                  32801
#define ID_EQUIPMENT_5                  32802
#define ID_EQUIPMENT_6                  32803
#define ID_EQUIPMENT_7                  32804
#define ID_INVENTORY_1                  32793
#define ID_INVENTORY_2                  32814
#define ID_INVENTORY_3                  32815
#define ID_INVENTORY_4                  32816
#define ID_INVENTORY_5                  32817
#define ID_INVENTORY_6                  32818
#define ID_INVENTORY_7                  32819
#define ID_INVENTORY_8                  32820
#define ID_INVENTORY_9                  32821
#define ID_INVENTORY_10                 32822
#define ID_INVENTORY_11                 32823
#define ID_INVENTORY_12                 32824
#define ID_INVENTORY_13                 32825
#define ID_INVENTORY_14                 32827
#define ID_INVENTORY_15                 32826
#define ID_INVENTORY_16                 32828
#define ID_INVENTORY_17                 32829
#define ID_INVENTORY_18                 32830
#define ID_INVENTORY_19                 32831
#define ID_INVENTORY_20                 32832
#define ID_INVENTORY_21                 32833
#define ID_INVENTORY_22                 32834
#define ID_INVENTORY_23                 32835
#define ID_INVENTORY_24                 32836
#define ID_INVENTORY_25                 32837
#define ID_INVENTORY_26                 32838
#define ID_INVENTORY_27                 32839
#define ID_INVENTORY_28                 32840
#define ID_INVENTORY_29                 32841
#define ID_INVENTORY_30                 32842
#define ID_INVENTORY_31                 32843
#define ID_INVENTORY_32                 32844
#define ID_INVENTORY_33                 32845
#define ID_INVENTORY_34                 32846
#define ID_INVENTORY_35                 32847
#define ID_INVENTORY_36                 32848
#define ID_INVENTORY_37                 32849
#define ID_INVENTORY_38                 32850
#define ID_INVENTORY_39                 32851
#define ID_INVENTORY_40                 32852
#define ID_BELT_1                       32785
#define ID_BELT_2                       32786
#define ID_BELT_3                       32787
#define ID_BELT_4                       32788
#define ID_BELT_5                       32789
#define ID_BELT_6                       32790
#define ID_BELT_7                       32791
#define ID_BELT_8                       32792

// ---- Item tools and About box ------------------------------------------------

// Ear maker (dialog 132)
#define IDC_EAR_NAME                    1017
#define IDC_EAR_LEVEL                   1027
#define IDC_EAR_CLASS                   1063

// Seed editor (dialog 134)
#define IDC_SEED                        1039
#define IDC_CREATE_INFO                 1032
#define IDC_BASE_ITEM                   1017
#define IDC_SEED_LABEL                  1095
#define IDC_CREATE_INFO_LABEL           1096
#define IDC_BASE_ITEM_LABEL             1097

// Custom unique item (dialog 135)
#define IDC_CUSTOM_UNIQUE               1074
#define IDC_CREATE_AS                   1075

// Graphic selector (dialog 147)
#define IDC_GRAPHIC_PICTURE             1076
#define IDC_GRAPHIC_NUMBER              1017
#define IDC_GRAPHIC_SPIN                1077
#define IDC_GRAPHIC_NAME                1098

// About box (dialog 100)
#define IDC_HOME                        1000

// ---- Character window, questions, undo and recent files ---------------------
//
// Character window (modeless, opened by ID_CHARACTER_EDITOR): dialog 160,
// controls 1200-1299, its own commands 33000-33099.
#define IDD_CHARACTER_WINDOW            160
// The menu of a cell: a menu resource of the dialog's number.
#define IDR_SLOT_MENU                   160
// The frames of the three groups of slots.
#define IDC_EQUIPMENT_GROUP             1200
#define IDC_INVENTORY_GROUP             1201
#define IDC_BELT_GROUP                  1202
// The cells, made by the window: slot n is control IDC_FIRST_SLOT_CELL + n
// (1210 for Equipment 1 to 1264 for Belt 8).
#define IDC_FIRST_SLOT_CELL             1210
// The commands of a cell's menu.
#define ID_SLOT_SHOW                    33000
#define ID_SLOT_COPY                    33001
#define ID_SLOT_PASTE                   33002
#define ID_SLOT_CLEAR                   33003
#define ID_SLOT_IMPORT                  33004
#define ID_SLOT_EXPORT                  33005

// The Save / Don't Save / Cancel question: dialog 170, controls 1300-1309.
// Edit menu and recent files: commands 32900-32949.

#define IDD_SAVE_CHANGES                170
// The form's keys: Ctrl+Z, Ctrl+Y, Ctrl+E
#define IDR_FORM_KEYS                   171
#define IDC_SAVE_CHANGES_ICON           1300

#define ID_EDIT_UNDO                    32900
#define ID_EDIT_REDO                    32901
// The first of the recent item files' commands (eight in a row) and of the
// recent character files' commands.
#define ID_FILE_RECENT_1                32910
#define ID_CHARACTER_RECENT_1           32920

// The versions window (File > Versions..., Character > Versions...): dialog
// 180, controls 1500-1599, the two menu commands 32950-32951.
#define IDD_VERSIONS                    180
#define IDC_VERSIONS_LIST               1500
#define IDC_VERSIONS_DETAILS            1501
#define IDC_VERSIONS_TAKE_BACK          1502
#define IDC_VERSIONS_OPEN               1503
// The frames of the grid's three groups, in the order of the slot groups.
#define IDC_VERSIONS_EQUIPMENT          1504
#define IDC_VERSIONS_INVENTORY          1505
#define IDC_VERSIONS_BELT               1506
// The grid's cells, made by the window: slot n is control
// IDC_FIRST_VERSION_CELL + n (1510 to 1564).
#define IDC_FIRST_VERSION_CELL          1510
#define ID_FILE_VERSIONS                32950
#define ID_CHARACTER_VERSIONS           32951
