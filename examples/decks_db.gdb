TOVDB DATABASE FILE
decks
{"id":0,"name":1,"type":2,"desc":3,"function":4,"filenametocarddb":5,"filenametag":6}
[[1,"Birds of Prey","deck"," "," ","deck1.gdb","BIRDPREY"],[2,"Race to the Eyrie","deck"," "," ","deck2.gdb","HOMEWARD"]]
{"1":0,"2":1}
{"id":"real","name":"string","type":"string","desc":"string","function":"string","filenametocarddb":"string","filenametag":"string"}
