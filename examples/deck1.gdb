TOVDB DATABASE FILE
cards
{"id":0,"name":1,"type":2,"desc":3,"function":4,"steps":5,"indeck":6,"onside":7,"first_player":8,"second_player":9}
[[1,"Kestrel","Walk","76,200,65,15","choose_stats_number",0,1,0,0,0],[2,"Peregrine Falcon","Walk","105,950,320,19","choose_stats_number",0,1,0,0,0],[3,"Gyrfalcon","Walk","125,1500,210,14","choose_stats_number",0,1,0,0,0],[4,"Sparrowhawk","Walk","67,230,55,12","choose_stats_number",0,1,0,0,0],[5,"Red Kite","Walk","180,1100,70,26","choose_stats_number",0,1,0,0,0],[6,"Osprey","Walk","160,1600,125,25","choose_stats_number",0,1,0,0,0],[7,"Golden Eagle","Walk","215,4600,270,32","choose_stats_number",0,1,0,0,0],[8,"Bald Eagle","Walk","205,5000,160,30","choose_stats_number",0,1,0,0,0],[9,"Bearded Vulture","Walk","265,6000,130,40","choose_stats_number",0,1,0,0,0],[10,"Barn Owl","Walk","90,330,50,13","choose_stats_number",0,1,0,0,0],[11,"Snowy Owl","Walk","145,2000,80,17","choose_stats_number",0,1,0,0,0],[12,"Eagle Owl","Walk","175,2800,75,24","choose_stats_number",0,1,0,0,0]]
{"1":0,"2":1,"3":2,"4":3,"5":4,"6":5,"7":6,"8":7,"9":8,"10":9,"11":10,"12":11}
{"id":"real","name":"string","type":"string","desc":"string","function":"string","steps":"real","indeck":"real","onside":"real","first_player":"real","second_player":"real"}
data
{"id":0,"name":1,"desc":2}
[[1,"stats","Wings (cm),Weight (g),Dive (km/h),Years"],[2,"filenametag","BIRDPREY"],[3,"deckname","Birds of Prey"]]
{"1":0,"2":1,"3":2}
{"id":"real","name":"string","desc":"string"}
