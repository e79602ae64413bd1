// node inventory.js ADDRESS
// The sensor's inventory as a user might script it with node-snap7: connect
// as a PG, read the clock, list the data blocks, read each block's
// information and print one line per block. Exits 1 when a call fails.
'use strict';
const snap7 = require('node-snap7');

const PgConnection = 1;
const Rack = 0;
const Slot = 2;

function check(result, step) {
  if (result === false) {
    process.stderr.write(`inventory: ${step} failed\n`);
    process.exit(1);
  }
  return result;
}

const client = new snap7.S7Client();
client.SetConnectionType(PgConnection);
check(client.ConnectTo(process.argv[2], Rack, Slot), 'connect');
check(client.Connected(), 'connected');
const pdu = `${client.PDURequested()}/${client.PDULength()}`;
const clock = check(client.GetPlcDateTime(), 'clock');
const counts = check(client.ListBlocks(), 'block counts');
const numbers = counts.DBCount > 0 ? check(client.ListBlocksOfType(client.Block_DB), 'block list') : [];
const lines = [`PDU ${pdu}, clock ${clock.toISOString()}`];
for (const number of numbers) {
  const info = check(client.GetAgBlockInfo(client.Block_DB, number), `DB ${number}`);
  lines.push(`DB.${number}: ${info.Header} ${info.Family} ${info.Author}`);
}
client.Disconnect();
process.stdout.write(lines.join('\n') + '\n');
