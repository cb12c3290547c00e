TOVDB DATABASE FILE
cards
{"id":0,"name":1,"type":2,"desc":3,"function":4,"steps":5,"indeck":6,"onside":7,"first_player":8,"second_player":9}
[[1,"Hop","Walk","","",2,2,0,0,0],[2,"Glide","Walk","","",3,2,0,0,0],[3,"Soar","Walk","","",4,2,0,0,0],[4,"Dive: -2 next turn","Walk","","rule_next_turn_reduce_step 2",6,1,0,0,0],[5,"Thermal: +3 next turn","Walk","","rule_next_turn_add_step 3",2,1,0,0,0],[6,"Keen Eye: dodge thorns, net","Walk","","rule_anti_trap_in_next_turn",3,1,0,0,0],[7,"Thorns: next move -2","Trap","","reduce_step_next_card 2",2,1,0,0,0],[8,"Net: next Walk is 1 step","Trap","","only_step_if_walk 1",2,1,0,0,0],[9,"Scarecrow: rival skips a turn","Trap","","other_reduce_turn",2,1,0,0,0],[10,"Gale: every move is 4","Weather","","add_step 4",0,1,0,0,0],[11,"Rain: every move -1","Weather","","reduce_step 1",0,1,0,0,0],[12,"Clear Sky: calm again","Weather","","",0,1,0,0,0],[13,"Hollow Oak: ignore weather","Special","","anti_weather_card",2,1,0,0,0],[14,"Slipstream: add rival's move","Special","","rule_generate_other_steps",1,1,0,0,0],[15,"Lucky Feather: stops a skip","Special","","buff_anti_remove_turn",3,1,0,0,0]]
{"1":0,"2":1,"3":2,"4":3,"5":4,"6":5,"7":6,"8":7,"9":8,"10":9,"11":10,"12":11,"13":12,"14":13,"15":14}
{"id":"real","name":"string","type":"string","desc":"string","function":"string","steps":"real","indeck":"real","onside":"real","first_player":"real","second_player":"real"}
data
{"id":0,"name":1,"desc":2}
[[1,"stats",""],[2,"filenametag","HOMEWARD"],[3,"deckname","Race to the Eyrie"]]
{"1":0,"2":1,"3":2}
{"id":"real","name":"string","desc":"string"}
