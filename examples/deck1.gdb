TOVDB DATABASE FILE
cards
{"id":0,"name":1,"type":2,"desc":3,"function":4,"steps":5,"indeck":6,"onside":7,"first_player":8,"second_player":9}
[[1,"Kestrel","Walk","65,76,15,200","choose_stats_number",0,1,0,0,0],[2,"Peregrine Falcon","Walk","320,105,19,950","choose_stats_number",0,1,0,0,0],[3,"Gyrfalcon","Walk","210,125,14,1500","choose_stats_number",0,1,0,0,0],[4,"Sparrowhawk","Walk","55,67,12,230","choose_stats_number",0,1,0,0,0],[5,"Red Kite","Walk","70,180,26,1100","choose_stats_number",0,1,0,0,0],[6,"Osprey","Walk","125,160,25,1600","choose_stats_number",0,1,0,0,0],[7,"Golden Eagle","Walk","270,215,32,4600","choose_stats_number",0,1,0,0,0],[8,"Bald Eagle","Walk","160,205,30,5000","choose_stats_number",0,1,0,0,0],[9,"Bearded Vulture","Walk","130,265,40,6000","choose_stats_number",0,1,0,0,0],[10,"Barn Owl","Walk","50,90,13,330","choose_stats_number",0,1,0,0,0],[11,"Snowy Owl","Walk","80,145,17,2000","choose_stats_number",0,1,0,0,0],[12,"Eagle Owl","Walk","75,175,24,2800","choose_stats_number",0,1,0,0,0]]
{"1":0,"2":1,"3":2,"4":3,"5":4,"6":5,"7":6,"8":7,"9":8,"10":9,"11":10,"12":11}
{"id":"real","name":"string","type":"string","desc":"string","function":"string","steps":"real","indeck":"real","onside":"real","first_player":"real","second_player":"real"}
data
{"id":0,"name":1,"desc":2}
[[1,"stats","Dive (km/h),Wings (cm),Years,Weight (g)"],[2,"filenametag","BIRDPREY"],[3,"deckname","Birds of Prey"]]
{"1":0,"2":1,"3":2}
{"id":"real","name":"string","desc":"string"}
